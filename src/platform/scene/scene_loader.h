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
//
// Pieces: an object {"id": "houseDoor", "piece": "padlocked door", "parent": ..., "transform":
// ..., "set": {"padlock": {"zamok": {"key": "@key"}}}} places the piece file that declares that
// name; the piece's objects become "houseDoor/padlock" and so on, its top-level ones children of
// the instance. A reference or parent written inside a piece is looked up in the piece first,
// then in each enclosing one, then in the scene. "set" overrides a field of one object of the
// piece by its local id, then "transform", "active", "name", "tag" or a component or script type.
// A piece's templates serve its own objects only; its materials join the scene's, and a material
// name two files define differently is refused. Errors inside a piece name the instance chain:
//   level.json: /objects/12 (piece "padlocked door", pieces/padlocked_door.json): /objects/3/...
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

class Engine;
class Scene;

struct PieceFile {
    std::string file; // as errors name it
    nlohmann::json document;
    std::size_t bytes = 0; // of its text: a scene's pieces together are held to one file's limit
};

// Where the pieces a scene places are found by their declared names.
class PieceSource {
public:
    virtual ~PieceSource() = default;
    // The piece, or null with the reason in `why`; the file stays valid while the source lives.
    virtual const PieceFile* findPiece(std::string_view name, std::string& why) = 0;
};

// With no piece source a scene that places a piece is refused.
std::unique_ptr<Scene> loadScene(Engine& engine,
                                 const nlohmann::json& document,
                                 const std::string& file,
                                 std::vector<std::string>& errors,
                                 PieceSource* pieces = nullptr);

// A piece file checked on its own, as a scene of its objects: everything but the references that
// leave it (to "@player", or a material of the scene), which the scenes that place it check. False
// with the errors.
bool checkPiece(Engine& engine,
                const nlohmann::json& document,
                const std::string& file,
                std::vector<std::string>& errors,
                PieceSource* pieces);

// The same from the file's text: a text that is not JSON, or nested too deep, is refused the same
// way.
std::unique_ptr<Scene> loadSceneFromText(Engine& engine,
                                         std::string_view text,
                                         const std::string& file,
                                         std::vector<std::string>& errors,
                                         PieceSource* pieces = nullptr);

} // namespace hf
