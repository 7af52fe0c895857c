/*
 * Follows interface pictures from file to pixels: readSpriteRecipe checks the JSON, paintSprite
 * draws it, and SpriteLibrary loads a folder of recipes and PNGs and hands images out by name. The
 * tests cover the shipped sprites, exact colours at chosen pixels, the error lines for malformed
 * input, and the lookup rules. Problems are reported in the log or an error list, and one bad file
 * must not keep the others from loading.
 */
#include "platform/core/log.h"
#include "platform/text/sprite_library.h"
#include "platform/text/sprite_painter.h"
#include "platform/text/sprite_recipe.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

// A scratch sprites folder, removed afterwards.
class SpriteFolder : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a library reads it. Binary mode keeps the bytes as given.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // Declared before folder, which is initialised from its path.
    test::TempFolder scratch;
    fs::path folder = scratch.path();
};

// Runs a recipe through the checker and the painter without touching a file. A refused recipe
// fails the test and gives an empty image.
SpriteImage paint(const char* recipe) {
    std::vector<std::string> errors;
    auto checked = readSpriteRecipe(nlohmann::json::parse(recipe), "test.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return checked ? paintSprite(*checked, "test") : SpriteImage{};
}

// The fourth byte of an RGBA pixel; the coordinates must lie inside the image.
int alpha(const SpriteImage& s, int x, int y) { return s.at(x, y)[3]; }

TEST(SpriteAssets, EverySpriteTheInterfaceUsesLoadsCleanly) {
    Log log;
    SpriteLibrary sprites(HF_ASSETS_DIR "/ui", &log);
    EXPECT_EQ(sprites.problems(), std::vector<std::string>{});
    for (const char* name : {"joystick_base", "joystick_handle", "button", "sit", "stand", "run",
                             "bar", "panel", "crosshair", "phone"}) {
        SCOPED_TRACE(name);
        const SpriteImage* s = sprites.find(name);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->pixels.size(), static_cast<std::size_t>(s->width) * s->height * 4);
        // Something is drawn, and the picture is not a solid block (the corners are clear).
        int opaque = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes alone. More than one pixel in a
        // hundred must be clearly visible, which catches a picture that loads but comes out empty.
        for (std::size_t i = 3; i < s->pixels.size(); i += 4) opaque += s->pixels[i] > 100;
        EXPECT_GT(opaque, s->width * s->height / 100);
        EXPECT_LT(alpha(*s, 0, 0), 100);
    }
}

// The samples follow from the recipe. The disc ends at 10 and the ring's band of width 6 at radius
// 24 cannot begin before 18, so 16 is clear. The outline takes the disc's outer 3 pixels, from 7
// to 10, so 8 shows green. The stroke at y = 4 with width 4 reaches y = 6, so row 9 is clear.
TEST(SpritePainter, ShapesLandWhereTheRecipeSaysAndRepaintIdentically) {
    const char* recipe = R"({"width": 64, "height": 64, "shapes": [
        {"shape": "ring", "center": [32, 32], "radius": 24, "width": 6, "color": [1, 0, 0]},
        {"shape": "circle", "center": [32, 32], "radius": 10, "color": [0, 0, 1, 0.5],
         "outline": [0, 1, 0], "outlineWidth": 3},
        {"shape": "roundedRect", "rect": [0, 56, 64, 8], "radius": 4, "color": [1, 1, 1]},
        {"shape": "stroke", "points": [[4, 4], [20, 4]], "width": 4, "color": [1, 1, 0]}]})";
    const SpriteImage a = paint(recipe);
    // Painting must depend on nothing but the recipe, so a second run has to match byte for byte.
    EXPECT_EQ(a.pixels, paint(recipe).pixels);

    auto rgba = [&](int x, int y) {
        const std::uint8_t* p = a.at(x, y);
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(rgba(32 + 24, 32), (std::vector<int>{255, 0, 0, 255})); // on the ring's band
    EXPECT_EQ(alpha(a, 32 + 16, 32), 0);                              // between ring and disc
    // An alpha of 0.5 is 127.5 on the byte scale and is rounded up to 128.
    EXPECT_EQ(rgba(32, 32), (std::vector<int>{0, 0, 255, 128}));      // the disc's fill
    EXPECT_EQ(rgba(32 + 8, 32), (std::vector<int>{0, 255, 0, 255}));  // its outline, inside
    EXPECT_EQ(alpha(a, 32, 60), 255);                                 // the bar
    EXPECT_EQ(alpha(a, 0, 63), 0);                                    // its rounded corner
    EXPECT_EQ(rgba(12, 4), (std::vector<int>{255, 255, 0, 255}));     // the stroke
    EXPECT_EQ(alpha(a, 12, 9), 0);
    // Clear pixels keep the background's colour, so edges filter towards it.
    EXPECT_EQ(rgba(63, 0), (std::vector<int>{255, 255, 255, 0}));
}

// The circle is centred on the left edge, so walking right along row 4 moves straight outwards
// through its soft rim.
TEST(SpritePainter, SoftnessFadesTheEdgeGradually) {
    const SpriteImage s = paint(R"({"width": 64, "height": 8, "shapes": [
        {"shape": "circle", "center": [0, 4], "radius": 40, "softness": 30,
         "color": [1, 1, 1]}]})");
    // One above the largest alpha, so the first sample passes the comparison and counts as the
    // first level.
    int previous = 256;
    int levels = 0;
    for (int x = 20; x < 60; ++x) {
        EXPECT_LE(alpha(s, x, 4), previous);
        // Counts the strict drops. A hard edge would give only a few over these 40 columns, while
        // a fade has to give more than 20.
        levels += alpha(s, x, 4) < previous;
        previous = alpha(s, x, 4);
    }
    EXPECT_GT(levels, 20); // a ramp, not a step
}

TEST_F(SpriteFolder, AMalformedRecipeIsReportedWithItsPathAndTheRestStillLoad) {
    const std::string ok =
        R"({"width": 4, "height": 4, "shapes": [{"shape": "circle", "center": [2, 2],
            "radius": 2, "color": [1, 1, 1]}]})";
    write("good.json", ok);
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    };
    // Each problem is the start of the expected log line: the file, then the JSON path of the
    // offending value, counted from 0, so the third colour channel is /color/2. In h.json the left
    // and right borders add up to 6 on a sprite 4 wide. In m.json the brackets are never closed,
    // yet the depth is what must be reported, so the limit has to act before the end of the text
    // is reached.
    const Case cases[] = {
        {"a.json", R"({"width": 0, "height": 4, "shapes": []})",
         "SPRITE: a.json: /width: must be within 1..2048, got 0"},
        {"b.json", R"({"width": 4, "height": 4, "shapes": [{"shape": "star"}]})",
         "SPRITE: b.json: /shapes/0/shape: unknown shape \"star\""},
        {"c.json",
         R"({"width": 4, "height": 4, "shapes": [{"shape": "circle", "center": [1, 1], "color": [1, 1, 1]}]})",
         "SPRITE: c.json: /shapes/0/radius: missing"},
        {"d.json",
         R"({"width": 4, "height": 4, "shapes": [{"shape": "ring", "center": [1, 1], "radius": 1, "width": 1, "color": [1, 1, 2]}]})",
         "SPRITE: d.json: /shapes/0/color/2: must be within 0..1, got 2"},
        {"e.json",
         R"({"width": 4, "height": 4, "shapes": [{"shape": "stroke", "points": [[0, 0], [1]], "width": 1, "colour": [1, 1, 1]}]})",
         "SPRITE: e.json: /shapes/0/points/1: expected a point [x, y], got [1]"},
        {"f.json",
         R"({"width": 4, "height": 4, "shapes": [{"shape": "circle", "center": [1, 1], "radius": 1}]})",
         "SPRITE: f.json: /shapes/0: a shape needs a \"color\", an \"outline\" or both"},
        {"g.json", R"({"width": 4, "height": 4, "shapes": [], "borders": [1, 1, 1, 1]})",
         "SPRITE: g.json: /borders: unknown key \"borders\""},
        {"h.json", R"({"width": 4, "height": 4, "border": [3, 0, 3, 0], "shapes": []})",
         "SPRITE: h.json: /border: the border is wider than the sprite"},
        {"i.json", R"({"width": 4, )", "SPRITE: i.json: /: not valid JSON"},
        {"j.json", R"([1, 2])", "SPRITE: j.json: /: expected an object"},
        {"l.json", R"({"width": 1e400, "height": 4, "shapes": []})",
         "SPRITE: l.json: /width: the number 1e400 is out of range"},
        {"m.json", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "SPRITE: m.json: /0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 "
         "levels"},
        {"k.png", "not an image", "SPRITE: k.png: cannot read the image"},
    };
    // All files must exist before the library is constructed, because the constructor is what
    // reads the folder.
    for (const auto& c : cases) write(c.file, c.text);

    Log log;
    SpriteLibrary sprites(folder, &log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Sprites are named after the file without its extension, so a.json would have become "a".
        EXPECT_FALSE(sprites.has(fs::path(c.file).stem().string()));
        bool reported = false;
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        for (const auto& line : log.all()) reported = reported || line.rfind(c.problem, 0) == 0;
        EXPECT_TRUE(reported) << "expected a line starting \"" << c.problem << "\"";
    }
    // The valid recipe sits in the same folder as the broken ones and must still be loaded.
    EXPECT_NE(sprites.find("good"), nullptr);
}

TEST_F(SpriteFolder, PngsLoadAsRgbaAndUnknownNamesAreLoggedOnce) {
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    // The final 6 is the row stride: 2 pixels of 3 bytes. stb returns 0 when writing fails.
    ASSERT_NE(stbi_write_png((folder / "tiny.png").string().c_str(), 2, 2, 3, rgb, 6), 0);
    Log log;
    SpriteLibrary sprites(folder, &log);
    const SpriteImage* tiny = sprites.find("tiny");
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->width, 2);
    // The source has no alpha channel, so each pixel gains an alpha of 255.
    EXPECT_EQ(tiny->pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255,
                                                       255, 10, 20, 30, 255}));
    EXPECT_EQ(sprites.find("nothing"), nullptr);
    // Repeated on purpose: the comparison of the whole log below would see a second line if the
    // miss were reported again.
    EXPECT_EQ(sprites.find("nothing"), nullptr);
    EXPECT_EQ(log.all(), std::vector<std::string>{"SPRITE: unknown sprite \"nothing\""});

    // A FIFO by a picture's name is refused at once, not waited on.
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    std::vector<std::string> errors;
    EXPECT_EQ(loadSpriteFile(folder / "pipe.png", errors), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"pipe.png: the image is not a regular file"});
}

TEST(SpriteLibrary, ReplacingASpriteKeepsItsAddressAndRaisesItsVersion) {
    SpriteLibrary sprites;
    const SpriteImage& first = sprites.add({"dot", 1, 1, {0, 0, 0, 255}});
    // Copied out as a number because first refers to the very entry that the next add overwrites;
    // reading first.version afterwards would give the new value.
    const std::uint64_t version = first.version;
    const SpriteImage& second = sprites.add({"dot", 1, 1, {255, 255, 255, 255}});
    // Code that holds a pointer to a sprite sees the new picture without another lookup, and can
    // tell from the raised version that the pixels have changed.
    EXPECT_EQ(&first, &second);
    EXPECT_GT(second.version, version);
    EXPECT_EQ(sprites.find("dot")->pixels[0], 255);
}

// Construction must succeed and leave an empty library, with a single log line that names the
// folder.
TEST(SpriteLibrary, AMissingFolderIsReportedNotFatal) {
    Log log;
    SpriteLibrary sprites("/nonexistent/ui", &log);
    EXPECT_TRUE(sprites.names().empty());
    ASSERT_EQ(log.all().size(), 1u);
    EXPECT_EQ(log.all()[0].rfind("SPRITE: no sprites folder at /nonexistent/ui", 0), 0u);
}

} // namespace
} // namespace hf
