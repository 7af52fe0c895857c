// Recipes for material textures: noise layers and pictures that tile.
#include "platform/text/sprite_painter.h"
#include "platform/text/sprite_recipe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace hf {
namespace {

// Parses and checks a recipe, then paints it. A refused recipe fails the test and yields an empty
// image, so a caller should check the size before relying on pixels.
SpriteImage paint(const std::string& recipe) {
    std::vector<std::string> errors;
    auto checked = readSpriteRecipe(nlohmann::json::parse(recipe), "test.json", errors);
    // `errors.front()` is evaluated only when the expectation fails, which is when the list has an
    // entry; on success the streamed part never runs.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return checked ? paintSprite(*checked, "test") : SpriteImage{};
}

// Black noise over a white background, so the strength of the noise can be read from a single
// colour channel. Only the seed and the tile flag vary; the flag is spelled as a bare JSON word
// because a quoted value is refused.
std::string noiseRecipe(int seed, bool tile = true) {
    return R"({"width": 48, "height": 32, "tile": )" + std::string(tile ? "true" : "false") +
           R"(, "background": [1, 1, 1, 1], "shapes": [
        {"shape": "noise", "cells": [3, 8], "octaves": 3, "seed": )" +
           std::to_string(seed) + R"(, "amount": 0.8, "range": [0.2, 0.8], "color": [0, 0, 0]}]})";
}

TEST(TextureRecipe, NoiseAndTilingSettingsAreReadOrRefusedWithTheirPath) {
    struct Case {
        const char* layer; // the first shape
        const char* extra; // more top-level keys
        const char* error; // the start of the one error, after "test.json: "; empty when good
    };
    // The first two rows are accepted: one sets every noise key, with octaves at 6 where a later
    // row has 7 refused, and the other leaves out octaves, seed, amount and range, so those are
    // optional. Each remaining row holds a single mistake, since exactly one error is expected.
    const Case cases[] = {
        {R"({"shape": "noise", "cells": [4, 16], "octaves": 6, "seed": 1000000, "amount": 0.5,
             "range": [0.25, 0.75], "color": [0, 0, 0, 0.5]})",
         R"("tile": true)", ""},
        {R"({"shape": "noise", "cells": [1, 1], "color": [1, 1, 1]})", R"("tile": false)", ""},
        {R"({"shape": "noise", "cells": [4.5, 2], "color": [0, 0, 0]})", "",
         "/shapes/0/cells: cells must be whole numbers"},
        {R"({"shape": "noise", "cells": [0, 2], "color": [0, 0, 0]})", "", "/shapes/0/cells/0:"},
        {R"({"shape": "noise", "cells": [4, 257], "color": [0, 0, 0]})", "", "/shapes/0/cells/1:"},
        {R"({"shape": "noise", "cells": [4], "color": [0, 0, 0]})", "", "/shapes/0/cells:"},
        {R"({"shape": "noise", "color": [0, 0, 0]})", "", "/shapes/0/cells: missing"},
        {R"({"shape": "noise", "cells": [4, 4], "octaves": 7, "color": [0, 0, 0]})", "",
         "/shapes/0/octaves:"},
        {R"({"shape": "noise", "cells": [4, 4], "seed": -1, "color": [0, 0, 0]})", "",
         "/shapes/0/seed:"},
        {R"({"shape": "noise", "cells": [4, 4], "amount": 1.5, "color": [0, 0, 0]})", "",
         "/shapes/0/amount:"},
        {R"({"shape": "noise", "cells": [4, 4], "range": [0.8, 0.2], "color": [0, 0, 0]})", "",
         "/shapes/0/range: low must be below high"},
        {R"({"shape": "noise", "cells": [4, 4]})", "", "/shapes/0: a noise layer needs"},
        {R"({"shape": "noise", "cells": [4, 4], "radius": 3, "color": [0, 0, 0]})", "",
         "/shapes/0/radius: unknown key"},
        {R"({"shape": "circle", "center": [8, 8], "radius": 4, "color": [1, 1, 1]})",
         R"("tile": "yes")", "/tile: expected true or false"},
    };
    for (const Case& c : cases) {
        // The comma is added only when there are extra keys. With `"tile": true` the text reads
        // `{"width": 32, "height": 32, "tile": true, "shapes": [...]}`; a comma after an empty
        // extra would be invalid JSON and make the parser throw.
        const std::string text = std::string(R"({"width": 32, "height": 32, )") + c.extra +
                                 (*c.extra ? ", " : "") + R"("shapes": [)" + c.layer + "]}";
        SCOPED_TRACE(text);
        std::vector<std::string> errors;
        const auto recipe = readSpriteRecipe(nlohmann::json::parse(text), "test.json", errors);
        if (!*c.error) {
            EXPECT_TRUE(recipe.has_value());
            // Comparing with an empty list, not just testing for emptiness, prints the unexpected
            // messages on failure.
            EXPECT_EQ(errors, std::vector<std::string>{});
            continue;
        }
        EXPECT_FALSE(recipe.has_value());
        // Must be an assertion that stops the test, because the next line indexes the first error.
        ASSERT_EQ(errors.size(), 1u);
        // `rfind` with position 0 can match only at the very start, so this is a prefix test: the
        // path and the opening words are fixed, the rest of the message is free.
        EXPECT_EQ(errors[0].rfind(std::string("test.json: ") + c.error, 0), 0u) << errors[0];
    }
}

TEST(TextureRecipe, NoRecipeMayPaintWithoutBound) {
    // Each is quick to read and would take minutes to paint: many octaves over the largest
    // canvas, and a long stroke wrapped round a one-pixel tile thousands of times each way.
    const char* heavy[] = {
        R"({"width": 2048, "height": 2048, "shapes": [
            {"shape": "noise", "cells": [8, 8], "octaves": 6, "color": [0, 0, 0]},
            {"shape": "noise", "cells": [8, 8], "octaves": 6, "color": [0, 0, 0]},
            {"shape": "noise", "cells": [8, 8], "octaves": 6, "color": [0, 0, 0]}]})",
        R"({"width": 1, "height": 1, "tile": true, "shapes": [
            {"shape": "stroke", "points": [[-8000, -8000], [8000, 8000]], "width": 10,
             "color": [1, 1, 1]}]})",
    };
    // The recipes are only read, never painted, so the refusal has to come from the reader's own
    // estimate. The first asks for 2048 x 2048 pixels x 6 octaves x 3 layers, about 75 million
    // noise samples.
    for (const char* text : heavy) {
        std::vector<std::string> errors;
        EXPECT_FALSE(readSpriteRecipe(nlohmann::json::parse(text), "test.json", errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("test.json: /: painting it would take"), std::string::npos)
            << errors[0];
    }
}

// The first channel is enough because the recipes painted here use only black and white.
int grey(const SpriteImage& s, int x, int y) { return s.at(x, y)[0]; }

TEST(TextureRecipe, NoiseIsTheSameForItsSeedAndRunsOnAcrossTheEdges) {
    const SpriteImage a = paint(noiseRecipe(7));
    // Stops here if `paint` returned an empty image, before the loops below pass over no pixels.
    ASSERT_EQ(a.width, 48);
    EXPECT_EQ(a.pixels, paint(noiseRecipe(7)).pixels);
    EXPECT_NE(a.pixels, paint(noiseRecipe(8)).pixels);

    // The limits start reversed so that the first pixel sets both.
    int darkest = 255, lightest = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            darkest = std::min(darkest, grey(a, x, y));
            lightest = std::max(lightest, grey(a, x, y));
        }
    EXPECT_GT(lightest - darkest, 100) << "the range spreads the noise over most of the amount";

    // Across the seam (last column to the first, last row to the first) the picture changes no
    // more than between neighbours inside it.
    int inside = 0, seam = 0;
    // Both passes feed the same two maxima. A row gives 47 inside steps, columns 0-1 to 46-47, and
    // one seam step from column 47 back to 0.
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x + 1 < a.width; ++x)
            inside = std::max(inside, std::abs(grey(a, x + 1, y) - grey(a, x, y)));
        seam = std::max(seam, std::abs(grey(a, 0, y) - grey(a, a.width - 1, y)));
    }
    for (int x = 0; x < a.width; ++x) {
        for (int y = 0; y + 1 < a.height; ++y)
            inside = std::max(inside, std::abs(grey(a, x, y + 1) - grey(a, x, y)));
        seam = std::max(seam, std::abs(grey(a, x, 0) - grey(a, x, a.height - 1)));
    }
    // A flat picture would give 0 for both maxima and pass the seam check without proving
    // anything.
    EXPECT_GT(inside, 0);
    EXPECT_LE(seam, inside);
}

TEST(TextureRecipe, ATilingPictureWrapsItsShapesRoundTheEdges) {
    // Begins with a comma because it continues the object opened by either recipe below, so the
    // tiled and plain pictures differ only in the `tile` key.
    const std::string disc = R"(, "shapes": [
        {"shape": "circle", "center": [0, 0], "radius": 6, "color": [0, 0, 0]},
        {"shape": "stroke", "points": [[28, 8], [40, 8]], "width": 2, "color": [0, 0, 0]}]})";
    const SpriteImage tiled = paint(R"({"width": 32, "height": 24, "tile": true,
        "background": [1, 1, 1, 1])" +
                                    disc);
    const SpriteImage plain = paint(R"({"width": 32, "height": 24,
        "background": [1, 1, 1, 1])" +
                                    disc);
    // The disc on the top-left corner shows in all four corners of a tile, once otherwise.
    for (auto [x, y] : {std::pair{1, 1}, {30, 1}, {1, 22}, {30, 22}}) {
        // In a 32 x 24 tile, (30, 22) is 2 pixels left of and above the corner (32, 24), where the
        // next copy of the disc has its centre, well inside the radius of 6. Without tiling only
        // (1, 1) is near the disc.
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(grey(tiled, x, y), 0);
        EXPECT_EQ(grey(plain, x, y), x == 1 && y == 1 ? 0 : 255);
    }
    // The stroke past the right edge comes back in from the left.
    EXPECT_EQ(grey(tiled, 4, 8), 0);
    // The stroke runs to x = 40, which is 8 after wrapping at 32, so column 4 is covered only in
    // the tiled picture.
    EXPECT_EQ(grey(plain, 4, 8), 255);
    // The middle of the tile is clear of both shapes and their copies, so wrapping must leave the
    // background there.
    EXPECT_EQ(grey(tiled, 16, 12), 255);
}

} // namespace
} // namespace hf
