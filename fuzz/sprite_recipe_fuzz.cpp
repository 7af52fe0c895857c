// A sprite recipe from arbitrary text: read and checked (or refused), then painted.
#include "platform/core/json_file.h"
#include "platform/text/sprite_painter.h"
#include "platform/text/sprite_recipe.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    auto document = hf::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "fuzz.json", errors);
    if (!document) return 0;
    auto recipe = hf::readSpriteRecipe(*document, "fuzz.json", errors);
    if (!recipe) return 0;
    (void)hf::paintSprite(*recipe, "fuzz");
    return 0;
}
