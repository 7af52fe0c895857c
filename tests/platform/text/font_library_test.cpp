/*
 * Checks how FontLibrary turns a list of requests into open faces when a family or file is wrong,
 * and when two requests lead to the same font. Failures must end up in the log rather than stop
 * the program, and layoutText must cope with whatever faces result, including none.
 */
#include "device_required.h"
#include "platform/core/log.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hf {
namespace {

// The tests that name this path check that it exists first, as it depends on the installed
// packages.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The part must occur in a line that begins with the "TEXT: " prefix, so messages from elsewhere
// do not count.
bool logged(const Log& log, std::string_view part) {
    for (const auto& line : log.all())
        if (line.rfind("TEXT: ", 0) == 0 && line.find(part) != std::string::npos) return true;
    return false;
}

TEST(FontLibrary, AFaceThatCannotBeFoundIsLoggedAndTextsStillLayOut) {
    struct Case {
        const char* name;
        std::vector<FontRequest> requests;
        bool expectFace; // whether some face ends up open
    };
    // The third case uses a file that exists and can be read, so it reaches the font parser and
    // fails there instead of at opening.
    const std::vector<Case> cases{
        {"no requests at all", {}, false},
        {"unknown family, no file",
         {{"latin", "Hollowfield Missing Sans", "", "/nonexistent/missing.ttf", 0}},
         true}, // fontconfig's nearest font stands in
        {"a file that is not a font", {{"latin", "", "", "/proc/self/status", 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        FontLibrary fonts(c.requests, &log);
        EXPECT_FALSE(log.all().empty()) << "nothing was logged";
        if (!c.requests.empty() && !c.requests[0].family.empty()) {
            EXPECT_TRUE(logged(log, c.requests[0].family));
        }
        // With no face open, nothing is covered, and both letters of "Ab\n" are reported while the
        // newline is left out.
        if (!c.expectFace) {
            EXPECT_EQ(fonts.faceCount(), 0);
            EXPECT_FALSE(fonts.covers(U'A'));
            EXPECT_EQ(fonts.missingGlyphs("Ab\n"), (std::vector<char32_t>{U'A', U'b'}));
        }
        GlyphAtlas atlas;
        const TextLayout layout =
            layoutText(fonts, atlas, "Start game", 24, {0, 0, 300, 60}, "center");
        // Ties the two together on any machine: quads appear exactly when at least one face is
        // open, and an empty library gives an empty layout.
        EXPECT_EQ(layout.quads.empty(), fonts.faceCount() == 0);
    }
}

TEST(FontLibrary, FallsBackToTheKnownFileWhenFontconfigDoesNotKnowTheFamily) {
    if (!std::filesystem::exists(kDejaVu)) HF_DEVICE_MISSING(kDejaVu << " is not installed");
    Log log;
    FontLibrary fonts({{"latin", "Hollowfield Missing Sans", "", kDejaVu, 0}}, &log);
    ASSERT_EQ(fonts.faceCount(), 1);
    EXPECT_EQ(fonts.faceInfo(0).origin, "file");
    EXPECT_EQ(fonts.faceInfo(0).family, "DejaVu Sans");
    // Reaching the font through its file counts as success, so nothing is logged.
    EXPECT_TRUE(log.all().empty());
}

// The first request names the family and the second gets to the same file by its path, so
// duplicates have to be recognised by the face found, not by the role or family asked for.
TEST(FontLibrary, TwoRequestsForOneFaceOpenItOnce) {
    if (!std::filesystem::exists(kDejaVu)) HF_DEVICE_MISSING(kDejaVu << " is not installed");
    FontLibrary fonts({{"latin", "DejaVu Sans", "", kDejaVu, 0},
                       {"again", "Hollowfield Missing Sans", "", kDejaVu, 0}});
    EXPECT_EQ(fonts.faceCount(), 1);
}

} // namespace
} // namespace hf
