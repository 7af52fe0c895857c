// Clip synthesis: turns a sound recipe (see clip_recipe.h for the format) into an AudioClip.
// The game ships no recorded audio; every sound is made from noise, tones, envelopes and filters
// when the library loads. The same recipe always gives the same samples.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/clip_recipe.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hf {

// Renders a checked recipe; never fails.
std::shared_ptr<const AudioClip> synthesiseClip(std::string name, const ClipRecipe& recipe);

// Reads and renders; null with "file: /json/path: reason" lines in `errors` when malformed.
std::shared_ptr<const AudioClip> synthesiseClip(std::string name,
                                                const nlohmann::json& recipe,
                                                const std::string& file,
                                                std::vector<std::string>& errors);

// Reads a recipe file (its stem names the clip); file and JSON syntax problems are errors too.
std::optional<ClipRecipe> readClipRecipeFile(const std::filesystem::path& file,
                                             std::vector<std::string>& errors);
std::shared_ptr<const AudioClip> synthesiseClipFile(const std::filesystem::path& file,
                                                    std::vector<std::string>& errors);

} // namespace hf
