// The level "test 2" as a newcomer plays it: the intro, then walking about with the joystick and
// the keys while looking around, then a pause by key.
#include "level_session.h"

#include "hud/pause_script.h"
#include "platform/graphics/camera.h"
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string_view>

namespace hf::testing {
namespace {

// The rig's height above the ground when it stands on the flat farmstead.
constexpr double kStandingY = kLevelStandingY;

// "SCENE: ..." and the like. Read by hand rather than with std::regex, which trips g++'s
// maybe-uninitialized warning inside libstdc++ under ASan.
bool hasSubsystemPrefix(std::string_view line) {
    const std::size_t colon = line.find(": ");
    return colon != std::string_view::npos && colon > 0 &&
           std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Engine lines carry a subsystem prefix ("SCENE: ...", "ANIM: ..."): each one is a fault of the
// scene (a missing parameter, a refused component) or of the set-up. The game's own lines are
// plain words. The one engine note that is no fault is where the navigation mesh came from.
std::vector<std::string> engineLines(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (hasSubsystemPrefix(line) && line.rfind("NAV: mesh built (", 0) != 0 &&
            line.rfind("NAV: mesh from cache", 0) != 0)
            found.push_back(line);
    return found;
}

class Level : public LevelSession {
protected:
    void takeFromGround(const std::string& item) {
        const Vec3 p = s.object(item).transform().position();
        // On the floor the item lies on, the hut's basement as well as the ground.
        s.object("player").transform().setPosition({p.x + 0.5f, p.y + 1.44f, p.z});
        s.frames(2);
        s.play("tap ui/" + item + "Take\nwait 2");
    }
    void takeCarKeyFromTheChest() {
        const Vec3 chest = s.object("house/chest").transform().position();
        standAt(chest.x, chest.z - 2.0f);
        s.play("tap ui/open0\nwait 30\ntap ui/autokeyTake\nwait 2");
    }
    // Into the car's zone from well outside it.
    void walkUpToTheCar() {
        const Vec3 car = s.object("car").transform().position();
        standAt(car.x - 29.0f, car.z + 21.0f);
        standAt(car.x - 1.0f, car.z + 2.0f);
    }
};

TEST_F(Level, TenSecondsOfWalkingKeepTheCursorHiddenThePlayerOnTheGroundAndTheLogClean) {
    const glm::vec3 start = position();
    EXPECT_NEAR(start.y, kStandingY, 1e-3);
    int framesWithCursor = 0;
    int framesOffTheGround = 0;
    double lowest = start.y;
    double highest = start.y;
    s.setAfterFrame([&] {
        if (s.engine().input().cursorVisible()) ++framesWithCursor;
        const double y = position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        if (!s.object("player").get<CharacterController>()->isGrounded()) ++framesOffTheGround;
    });
    // 5 s on the joystick, then 5 s on the keys while dragging the view round to the left.
    s.play("joystick 0.3 1\nwait 300\njoystick off\nhold w\nhold a\n"
           "drag -6 0\nwait 1\ndrag -6 0\nwait 1\ndrag -6 0\nwait 1\ndrag -6 0\nwait 297\n"
           "release a\nrelease w\n");
    s.setAfterFrame({});

    EXPECT_EQ(framesWithCursor, 0);
    EXPECT_EQ(framesOffTheGround, 0);
    EXPECT_NEAR(lowest, kStandingY, 0.02);
    EXPECT_NEAR(highest, kStandingY, 0.02);
    // A real walk: well away from the start, inside the fence.
    const glm::vec3 end = position();
    EXPECT_GT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(end.x, end.z)), 15.0f);
    EXPECT_LT(std::abs(end.x), 88.0f);
    EXPECT_LT(std::abs(end.z), 84.0f);
    const auto faults = engineLines(s.engine().log().all());
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// The moon keeps its place in the sky: wherever the player walks and looks, it stays the same way
// off from the eye, inside the view's far plane.
TEST_F(Level, TheMoonStaysAtItsPlaceInTheSkyWhereverThePlayerGoes) {
    const auto offset = [&] {
        return at("night/moon") -
               s.engine().scene()->findWithTag("MainCamera")->transform().position();
    };
    // It follows the eye in the frame after it moves (a jump from the intro's camera included).
    s.frames(1);
    const Vec3 before = offset();
    standAt(-30.0f, 40.0f);
    s.play("drag 300 -80\nwait 2");
    EXPECT_LT(glm::distance(offset(), before), 0.01f);
    EXPECT_LT(glm::length(offset()), s.object("camera").get<Camera>()->farClipPlane);
}

TEST_F(Level, EscapeShowsTheCursorAndASecondEscapeHidesItAgain) {
    s.frames(2);
    EXPECT_FALSE(s.engine().input().cursorVisible());
    s.play("press escape\nwait 5");
    EXPECT_TRUE(dumpedActive(s.dump(), "ui/pausePanel"));
    EXPECT_TRUE(s.engine().input().cursorVisible());
    s.play("press escape\nwait 5");
    EXPECT_FALSE(dumpedActive(s.dump(), "ui/pausePanel"));
    EXPECT_FALSE(s.engine().input().cursorVisible());
    const auto faults = engineLines(s.engine().log().all());
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// The first way out, as far as the level has it now: the three parts from where they lie, each
// brought to the car, then the closing sequence, the chapter-end screen and its restart.
TEST_F(Level, ThreePartsBroughtToTheCarEndTheChapterAndRestartLoadsTheLevelAgain) {
    struct Part {
        std::string item, script, cross;
    };
    const std::vector<Part> parts = {{"electro", "podborElectro", "ui/carCross2"},
                                     {"autokey", "podborAutokey", "ui/carCross3"},
                                     {"canistra", "podborCanistra", "ui/carCross1"}};
    int installed = 0;
    for (const auto& part : parts) {
        if (part.item == "autokey")
            takeCarKeyFromTheChest();
        else
            takeFromGround(part.item);
        ASSERT_TRUE(field<bool>(part.item, part.script, "takeDrop")) << part.item;
        EXPECT_TRUE(field<bool>(part.cross, "Image", "enabled")) << part.cross;
        walkUpToTheCar();
        ++installed;
        EXPECT_FALSE(active(part.item)) << part.item;
        EXPECT_FALSE(field<bool>(part.cross, "Image", "enabled")) << part.cross;
        if (installed < 3) {
            EXPECT_EQ(field<int>("car", "car", "end"), installed);
        }
    }
    // The frame after the third part starts the ending: the HUD goes, the screen fades to black
    // within a second, the ending camera takes over, and six seconds later the closing screen.
    EXPECT_FALSE(active("ui/hud"));
    EXPECT_TRUE(active("ui/endPanel"));
    EXPECT_TRUE(active("player"));
    s.playSeconds(1.1);
    EXPECT_FALSE(active("player"));
    EXPECT_TRUE(active("endCamera"));
    EXPECT_FALSE(active("ui/closingScreen"));
    s.playSeconds(6.0);
    EXPECT_TRUE(active("ui/closingScreen"));
    EXPECT_EQ(field<std::string>("ui/chapterTitle", "Text", "text"), "End of Chapter 1.");
    EXPECT_TRUE(field<bool>("car", "Animator", "enabled")); // the car drives off
    const double carX = s.object("car").transform().position().x;
    EXPECT_GT(carX, 20.0);

    s.play("tap ui/endRestart\nwait 2");
    EXPECT_TRUE(active("ui/restartLoading"));
    EXPECT_FALSE(active("ui/endCanvas"));
    s.playSeconds(2.6);
    // A fresh level: its own loading overlay, the intro, the parts back where they lay.
    EXPECT_EQ(s.engine().sceneManager().activeSceneName(), "test 2");
    EXPECT_TRUE(active("ui/loadingOverlay"));
    EXPECT_TRUE(active("ui/endCanvas"));
    EXPECT_FALSE(active("ui/endPanel"));
    EXPECT_FALSE(active("player"));
    for (const auto& part : parts) EXPECT_TRUE(active(part.item)) << part.item;
    EXPECT_EQ(field<int>("car", "car", "end"), 0);
    EXPECT_NEAR(s.object("car").transform().position().x, 9.0, 1e-3);
}

// The second way out: the second canister into the generator, then the lever by the river,
// with no car part installed.
TEST_F(Level, FuelledGeneratorLetsTheLeverLowerTheBridgeAndEndTheChapter) {
    const Vec3 lever = s.object("river/lever").transform().position();
    const Vec3 generator = s.object("genShed/generator").transform().position();
    standAt(lever.x + 6.0f, lever.z - 5.0f); // the lever before the generator runs: crossed out
    standAt(lever.x, lever.z - 1.5f);        // and no button
    EXPECT_TRUE(field<bool>("ui/leverHintCross", "Image", "enabled"));
    EXPECT_FALSE(field<bool>("ui/leverButton", "Image", "enabled"));
    takeFromGround("canistra2");
    standAt(generator.x - 2.5f, generator.z);
    EXPECT_FALSE(active("canistra2"));
    EXPECT_FALSE(field<bool>("ui/generatorHintCross", "Image", "enabled"));
    EXPECT_EQ(s.dump()["materials"]["generatorLight"]["color"], nlohmann::json({0.1, 1, 0, 1}));
    standAt(lever.x, lever.z - 1.5f);
    ASSERT_TRUE(field<bool>("ui/leverButton", "Image", "enabled"));
    s.play("tap ui/leverButton\nwait 1");
    EXPECT_EQ(field<nlohmann::json>("river/leverHandle", "Animator", "controller")["state"],
              "pulled");
    s.playSeconds(2.2);
    EXPECT_FALSE(active("player"));
    EXPECT_EQ(field<nlohmann::json>("river/bridge", "Animator", "controller")["state"], "lower");
    s.playSeconds(5.0);
    EXPECT_TRUE(active("ui/closingScreen"));
    for (const char* part : {"canistra", "electro", "autokey"}) EXPECT_TRUE(active(part)) << part;
}

// The level's controls reach their operations: the pause and its panels, the map behind its
// advert question, the phone.
struct ControlCase {
    const char* name;
    const char* input;
    std::vector<std::pair<const char*, bool>> shown;
    float timeScale;
};

class LevelControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(LevelControls, ShowWhatTheyOpen) {
    const ControlCase& c = GetParam();
    Session s;
    s.open("test 2");
    s.engine().prefs().setFloat(pauseScript::kRulesKey, 1); // the rules seen before
    s.frames(kLevelIntroFrames);
    s.play(c.input);
    const nlohmann::json d = s.dump();
    for (const auto& [id, shown] : c.shown) EXPECT_EQ(dumpedActive(d, id), shown) << id;
    EXPECT_EQ(s.engine().time().timeScale, c.timeScale);
}

const char* const kPause = "tap ui/pauseButton\nwait 2\n";
const char* const kMapYes = "tap ui/mapIcon\nwait 2\ntap ui/adsYes\nwait 2\n";

INSTANTIATE_TEST_SUITE_P(
    Level,
    LevelControls,
    ::testing::Values(
        ControlCase{"pause", kPause, {{"ui/pausePanel", true}, {"ui/settingsPanel", false}}, 0},
        ControlCase{"settings",
                    "tap ui/pauseButton\nwait 2\ntap ui/settingsButton\nwait 2\n",
                    {{"ui/pausePanel", false}, {"ui/settingsPanel", true}},
                    0},
        ControlCase{"back",
                    "tap ui/pauseButton\nwait 2\ntap ui/settingsButton\nwait 2\ntap "
                    "ui/backButton\nwait 2\n",
                    {{"ui/pausePanel", true}, {"ui/settingsPanel", false}},
                    0},
        ControlCase{"resume",
                    "tap ui/pauseButton\nwait 2\ntap ui/continueButton\nwait 2\n",
                    {{"ui/pausePanel", false}, {"ui/joystick", true}},
                    1},
        ControlCase{"resumeFromRules",
                    "tap ui/pauseButton\nwait 2\ntap ui/rulesContinue\nwait 2\n",
                    {{"ui/pausePanel", false}},
                    1},
        ControlCase{"mapQuestion",
                    "tap ui/mapIcon\nwait 2\n",
                    {{"ui/adsQuestion", true}, {"ui/mapView", false}},
                    0},
        ControlCase{"mapYes",
                    kMapYes,
                    {{"ui/adsQuestion", false}, {"ui/mapView", true}, {"ui/cammap", true}},
                    1},
        ControlCase{"mapNo",
                    "tap ui/mapIcon\nwait 2\ntap ui/adsNo\nwait 2\n",
                    {{"ui/adsQuestion", false}, {"ui/mapView", false}},
                    1},
        ControlCase{"mapClosed",
                    "tap ui/mapIcon\nwait 2\ntap ui/adsYes\nwait 2\ntap ui/mapCloseIcon\nwait 2\n",
                    {{"ui/mapView", false}, {"ui/cammap", false}},
                    1},
        ControlCase{
            "mapByTab", "press tab\nwait 2\n", {{"ui/mapView", true}, {"ui/cammap", true}}, 1},
        // The pause hides the map with its camera; resuming leaves it hidden. The open map
        // hides the pause button, so the key pauses.
        ControlCase{"mapAfterPause",
                    "press tab\nwait 2\npress escape\nwait 2\ntap ui/continueButton\nwait 2\n",
                    {{"ui/mapView", false}, {"ui/cammap", false}},
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level, PhoneControlsRaiseAndLowerThePhone) {
    s.play("tap ui/phoneOnIcon\nwait 30");
    EXPECT_EQ(field<nlohmann::json>("ui/phone", "Animator", "controller")["state"], "raise");
    EXPECT_TRUE(field<bool>("ui/phoneOffIcon", "Image", "enabled"));
    EXPECT_FALSE(field<bool>("ui/phoneOnIcon", "Image", "enabled"));
    s.play("tap ui/phoneOffIcon\nwait 30");
    EXPECT_EQ(field<nlohmann::json>("ui/phone", "Animator", "controller")["state"], "lower");
    EXPECT_TRUE(field<bool>("ui/phoneOnIcon", "Image", "enabled"));
}

// Every text the level shows is written in the device's language: in the languages that share no
// word with English, none keeps the English words its scene file gives (the marks that are the
// same everywhere aside). A text no script writes would.
TEST(LevelTexts, EveryTextFollowsTheLanguage) {
    const std::set<std::string> same = {"", "E", "N", "5"};
    Session english("en");
    english.open("test 2");
    english.frames(2);
    std::map<std::string, std::string> englishTexts;
    const nlohmann::json englishDump = english.dump();
    for (const auto& o : englishDump["objects"])
        for (const auto& c : o["components"])
            if (c["type"] == "Text") englishTexts[o["id"]] = c["fields"]["text"];
    ASSERT_GT(englishTexts.size(), 20u);
    for (const char* language : {"ru", "uk", "ja", "ko"}) {
        Session s(language);
        s.open("test 2");
        s.frames(2);
        const nlohmann::json d = s.dump();
        for (const auto& o : d["objects"])
            for (const auto& c : o["components"]) {
                if (c["type"] != "Text") continue;
                const std::string text = c["fields"]["text"];
                if (same.count(text)) continue;
                EXPECT_NE(text, englishTexts[o["id"]]) << language << ": " << o["id"];
            }
    }
}

} // namespace
} // namespace hf::testing
