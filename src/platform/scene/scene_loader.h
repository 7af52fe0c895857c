// Builds a scene from a scene file's JSON, validating all of it first. A scene with any error is
// never returned half-built: the caller gets null and every error as "file: json path: reason".
//
// The shape:
//   { "name": "menu",
//     "templates": { "label": { "components": [ {"type": "Text", "fontSize": 32} ] } },
//     "objects": [
//       { "id": "start", "name": "Start", "tag": "", "active": true, "parent": "canvas",
//         "template": "label",
//         "transform": { "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1] },
//         "components": [ {"type": "Text", "text": "Start game"} ],
//         "scripts": [ {"type": "menu", "startgame": "@start:Text"} ] } ] }
//
// A reference is "@id" or "@id:Class"; a transform is local to the parent. An object made from a
// template takes the template's keys, its own keys override them, and each of its components
// overrides the fields of the template's first component of the same type (others are added).
// A template gives no id and is made from no other template; every template is checked whether
// an object uses it or not (what it leaves unset is for its objects to give).
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Engine;
class Scene;

std::unique_ptr<Scene> loadScene(Engine& engine,
                                 const nlohmann::json& document,
                                 const std::string& file,
                                 std::vector<std::string>& errors);

// The same from the file's text: a text that is not JSON, or nested too deep, is refused the same
// way.
std::unique_ptr<Scene> loadSceneFromText(Engine& engine,
                                         std::string_view text,
                                         const std::string& file,
                                         std::vector<std::string>& errors);

} // namespace hf
