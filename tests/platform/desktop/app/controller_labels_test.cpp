// The label the game shows for a controller's south button is drawn by the game's Latin face,
// whatever the pad's family: a missing glyph would show as a box beside the world's buttons.
#include "device_required.h"
#include "platform/core/log.h"
#include "platform/input/controller_buttons.h"
#include "platform/text/font_library.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

TEST(ControllerLabels, EverySouthLabelIsDrawnByTheLatinFace) {
    Log log;
    FontLibrary fonts(&log);
    if (fonts.faceCount() < 1 || fonts.faceInfo(0).role != "latin")
        HF_DEVICE_MISSING("the Latin face is not installed (fonts-dejavu-core)");
    for (ControllerFamily family : {ControllerFamily::Unknown, ControllerFamily::Xbox,
                                    ControllerFamily::PlayStation, ControllerFamily::Nintendo}) {
        const std::string_view label = southButtonLabel(family);
        EXPECT_FALSE(label.empty());
        EXPECT_TRUE(fonts.missingGlyphs(label).empty()) << label;
    }
    EXPECT_EQ(fonts.faceFor(U'\u2715'), 0) << "the cross comes from DejaVu Sans";
}

} // namespace
} // namespace hf
