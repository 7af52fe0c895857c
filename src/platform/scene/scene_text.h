// The one way a scene or piece file is written, so that people edit short lines and diffs show
// what changed: two-space indents, a list or object on one line when it fits in 100 columns, the
// keys in the order they were written, and numbers as short as the float they load as.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hf {

// The file's text for a scene or piece; it parses back to the same values (numbers to the same
// single-precision float).
std::string sceneText(const nlohmann::ordered_json& scene);

// A file of scenes or pieces as sceneText writes it, or nullopt when it is written so already or
// cannot be read or parsed (then with its error in `errors`).
std::optional<std::string> reformattedSceneFile(const std::filesystem::path& file,
                                                std::vector<std::string>& errors);

} // namespace hf
