// A player can touch any control on the very first frame of a scene, before any script has had
// its start(): every control of every scene is tapped then, each in a fresh session, and the
// game must play on.
#include "session.h"

#include <iostream>
#include <set>

namespace hf::testing {
namespace {

std::vector<std::string> sceneNames() {
    SceneLibrary library(std::filesystem::path(HF_ASSETS_DIR) / "scenes");
    std::vector<std::string> errors;
    std::vector<std::string> names;
    for (const auto& [name, file] : library.sceneFiles(errors)) names.push_back(name);
    return names;
}

bool isControl(const Component& c) {
    static const std::set<std::string, std::less<>> kControls = {
        "Button", "PointerEvents", "Slider", "Joystick", "TouchField"};
    return kControls.count(c.className()) > 0;
}

class FirstFrameTaps : public ::testing::TestWithParam<std::string> {};

TEST_P(FirstFrameTaps, EveryControlCanBeTappedBeforeTheScriptsStart) {
    std::vector<std::string> controls;
    {
        Session survey;
        survey.open(GetParam());
        for (const auto& object : survey.engine().scene()->objects())
            for (const auto& c : object->components())
                if (isControl(*c)) {
                    controls.push_back(object->id());
                    break;
                }
    }
    // A range without an interface (the navigation range) has nothing to tap.
    if (controls.empty()) GTEST_SKIP() << "no controls in " << GetParam();
    for (const auto& id : controls) {
        SCOPED_TRACE(id);
        // A crash shows only the last line written: name the control first.
        std::cerr << "tap on the first frame: " << GetParam() << " / " << id << "\n";
        Session session;
        session.open(GetParam());
        session.play("tap " + id + "\nwait 30");
        EXPECT_EQ(session.engine().time().frameCount, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(AllScenes,
                         FirstFrameTaps,
                         ::testing::ValuesIn(sceneNames()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace hf::testing
