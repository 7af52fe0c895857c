// The player's footsteps take the sounds of the ground underfoot in "test 2": dirt by default,
// gravel on the road, wood on the farmhouse's porch and floor; a step that sounds, or is waiting
// to, is never cut for it; the ground is found where it is marked; and a level that leaves the
// steps unable to work is refused at load.
#include "level_session.h"
#include "walker.h"

#include "game/registration.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/piece_shelf.h"
#include "platform/scene/scene_loader.h"
#include "world/open_door.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hf::testing {
namespace {

struct Pair {
    std::string first, second;
};
const Pair kDirt{"footstep", "footstep2"};
const Pair kGravel{"footstep_gravel", "footstep_gravel2"};
const Pair kWood{"footstep_wood", "footstep_wood2"};

// Both footstep sources, every frame: a source's sound may change only once its step is over.
class StepWatch {
public:
    StepWatch(AudioSource& first, AudioSource& second) : sources_{&first, &second} {}

    void frame(double frameTime) {
        for (int i = 0; i < 2; ++i) {
            AudioSource& s = *sources_[i];
            Seen now{s.clip ? s.clip->name() : "", s.isPlaying(), s.time(),
                     s.clip ? s.clip->length() : 0.0};
            const Seen& before = seen_[i];
            if (!before.clip.empty() && now.clip != before.clip) {
                ++changes_;
                // Playing last frame with more than this frame still to sound (or still waiting
                // for its delay, at 0 s in): the change ended it early.
                if (before.playing && before.time < before.length - frameTime * 1.5)
                    cuts_.push_back(before.clip + " -> " + now.clip + " at " +
                                    std::to_string(before.time) + " s");
            }
            seen_[i] = now;
        }
    }
    int changes() const { return changes_; }
    const std::vector<std::string>& cuts() const { return cuts_; }

private:
    struct Seen {
        std::string clip;
        bool playing = false;
        double time = 0;
        double length = 0;
    };
    AudioSource* sources_[2];
    Seen seen_[2];
    int changes_ = 0;
    std::vector<std::string> cuts_;
};

class StepSurfacesInLevel : public LevelSession {
protected:
    void SetUp() override {
        LevelSession::SetUp();
        sendTheEnemiesAway();
        watch.emplace(source("player"), source("step2"));
        s.setAfterFrame([this] { watch->frame(s.frameTime()); });
    }
    void walkTo(Vec3 p, float near = 0.5f) {
        ASSERT_TRUE(walker.walkTo({p.x, 0.0f, p.z}, near)) << p.x << ", " << p.z;
    }
    // Standing still until both steps of the last pair have sounded.
    void letTheStepsEnd() { s.playSeconds(1.2); }
    Pair heard() {
        return {field<std::string>("player", "AudioSource", "clip"),
                field<std::string>("step2", "AudioSource", "clip")};
    }
    std::string underfoot() { return field<std::string>("player", "StepSurfaces", "surface"); }
    void expectSteps(const char* where, const std::string& kind, const Pair& clips) {
        EXPECT_EQ(underfoot(), kind) << where;
        const Pair now = heard();
        EXPECT_EQ(now.first, clips.first) << where;
        EXPECT_EQ(now.second, clips.second) << where;
    }
    AudioSource& source(const std::string& id) { return s.script<AudioSource>(id); }
    Vec3 porch() { return at("house/porch"); }

    std::optional<StepWatch> watch;
    Walker walker{s, {"hold w", "release w"}};
};

TEST_F(StepSurfacesInLevel, TheStepsSoundOfDirtThenTheRoadsGravelThenTheFarmhousesBoards) {
    expectSteps("at the start", "dirt", kDirt);

    const Vec3 start = position();
    walkTo({start.x, 0.0f, at("road").z});
    letTheStepsEnd();
    expectSteps("on the road", "gravel", kGravel);

    // Off the road's edge the ground is dirt again, in the yard before the house as anywhere.
    standAt(porch().x + 4.0f, porch().z);
    letTheStepsEnd();
    expectSteps("in the yard", "dirt", kDirt);

    walkTo(porch(), 0.3f);
    letTheStepsEnd();
    expectSteps("on the porch", "wood", kWood);

    // The front door opened as its padlock's key would, and in across the hall's boards.
    auto& door = s.script<openDoor>("house/frontDoor");
    door.zamokdoorOn = false;
    door.OnClickDoor();
    s.playSeconds(1.5);
    walkTo(at("house/frontDoorLeaf") - Vec3(4.0f, 0.0f, 0.0f));
    letTheStepsEnd();
    expectSteps("in the hall", "wood", kWood);

    EXPECT_GE(watch->changes(), 6); // both sources, at each of the three changes of ground
    EXPECT_TRUE(watch->cuts().empty()) << watch->cuts().front();
}

// A pair drawn on the road and then stepped off it into the hall: both steps sound on gravel to
// their ends, and only then do the sources take the boards.
TEST_F(StepSurfacesInLevel, AStepUnderWayEndsOnTheGroundItBeganOn) {
    standAt(at("road").x, at("road").z);
    s.play("hold w\nwait 2\nrelease w\nwait 1");
    ASSERT_TRUE(source("player").isPlaying());
    ASSERT_TRUE(source("step2").isPlaying());
    EXPECT_EQ(heard().first, kGravel.first);

    standAt(at("house/floor").x + 5.0f, at("house/floor").z);
    EXPECT_EQ(underfoot(), "wood");
    EXPECT_EQ(heard().first, kGravel.first);
    EXPECT_EQ(heard().second, kGravel.second);
    double heardOfSecond = 0;
    while (source("step2").isPlaying()) {
        s.frames(1);
        heardOfSecond = std::max(heardOfSecond, source("step2").time());
    }
    EXPECT_GT(heardOfSecond, 0.25 - 2 * s.frameTime()) << "the second step was cut";
    s.frames(1);
    expectSteps("in the hall", "wood", kWood);
    EXPECT_TRUE(watch->cuts().empty()) << watch->cuts().front();
}

// Where the feet find their ground, on the player range with a few marked grounds laid out: a
// collider under a marked object, an area box turned with its object, a mark switched off.
const char* const kMarkedGrounds = R"([
  {"id": "deckFrame", "transform": {"position": [20, 0, 0]},
   "scripts": [{"type": "Surface", "kind": "wood"}]},
  {"id": "deck", "parent": "deckFrame", "transform": {"position": [0, 0.1, 0]},
   "components": [{"type": "BoxCollider", "size": [4, 0.2, 4]}]},
  {"id": "lane", "transform": {"position": [-20, 0, 20], "rotation": [0, 45, 0]},
   "scripts": [{"type": "Surface", "kind": "gravel", "size": [2, 0.6, 12]}]},
  {"id": "oldBoards", "transform": {"position": [0, 0.1, -30]},
   "components": [{"type": "BoxCollider", "size": [4, 0.2, 4]}],
   "scripts": [{"type": "Surface", "kind": "wood", "enabled": false}]}])";

struct Ground {
    const char* name;
    float x, z, floor;
    const char* kind;
};
void PrintTo(const Ground& c, std::ostream* os) { *os << c.name; }

class StepSurfacesUnderfoot : public ::testing::TestWithParam<Ground> {
protected:
    void SetUp() override {
        nlohmann::json range = nlohmann::json::parse(
            std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/player_range.json"));
        for (auto& object : range["objects"])
            if (object["id"] == "player")
                object["scripts"].push_back({{"type", "StepSurfaces"},
                                             {"dirt", {"footstep", "footstep2"}},
                                             {"gravel", {"footstep_gravel", "footstep_gravel2"}},
                                             {"wood", {"footstep_wood", "footstep_wood2"}}});
        for (const auto& object : nlohmann::json::parse(kMarkedGrounds))
            range["objects"].push_back(object);
        std::vector<std::string> errors;
        auto scene = loadSceneFromText(s.engine(), range.dump(), "player_range.json", errors);
        ASSERT_NE(scene, nullptr) << errors[0];
        ASSERT_TRUE(s.engine().setScene(std::move(scene)));
        s.frames(2);
    }
    Session s;
};

TEST_P(StepSurfacesUnderfoot, IsTheKindMarkedThereOrDirt) {
    const Ground& c = GetParam();
    s.object("player").transform().setPosition({c.x, c.floor + kLevelStandingY, c.z});
    s.frames(2);
    EXPECT_EQ(s.field("player", "StepSurfaces", "surface"), c.kind);
    EXPECT_EQ(s.field("player", "AudioSource", "clip"),
              std::string(c.kind) == "dirt" ? "footstep" : "footstep_" + std::string(c.kind));
}

INSTANTIATE_TEST_SUITE_P(
    Range,
    StepSurfacesUnderfoot,
    ::testing::Values(Ground{"bareGround", 30, 30, 0, "dirt"},
                      Ground{"deckUnderAMarkedFrame", 20, 0, 0.2f, "wood"},
                      // Along the lane as it is turned, and where it would lie unturned.
                      Ground{"alongTheTurnedLane", -20 + 2.8f, 20 + 2.8f, 0, "gravel"},
                      Ground{"besideTheTurnedLane", -20, 24, 0, "dirt"},
                      Ground{"boardsWhoseMarkIsOff", 0, -30, 0.2f, "dirt"}),
    [](const auto& info) { return std::string(info.param.name); });

// A level whose steps could not work is refused whole, naming the file, the JSON path and why.
struct StepFault {
    const char* name;
    const char* object; // the level's object whose first script of `type` is changed
    const char* type;
    const char* field;
    nlohmann::json value; // null: the field is left out
    const char* expected; // the error after the script's path
};
void PrintTo(const StepFault& c, std::ostream* os) { *os << c.name; }

class StepSurfacesFault : public ::testing::TestWithParam<StepFault> {
protected:
    Engine engine;
    PieceShelf pieces{std::string(HF_ASSETS_DIR) + "/pieces"};
    StepSurfacesFault() { registerEverything(engine); }
};

TEST_P(StepSurfacesFault, IsRefusedAtLoad) {
    const StepFault& c = GetParam();
    nlohmann::json level =
        nlohmann::json::parse(std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/level.json"));
    std::string path;
    nlohmann::json& objects = level["objects"];
    for (std::size_t o = 0; o < objects.size() && path.empty(); ++o) {
        if (objects[o].value("id", "") != c.object) continue;
        nlohmann::json& scripts = objects[o]["scripts"];
        for (std::size_t i = 0; i < scripts.size() && path.empty(); ++i) {
            if (scripts[i]["type"] != c.type) continue;
            if (c.value.is_null())
                scripts[i].erase(c.field);
            else
                scripts[i][c.field] = c.value;
            path = "/objects/" + std::to_string(o) + "/scripts/" + std::to_string(i);
        }
    }
    ASSERT_FALSE(path.empty()) << "no " << c.type << " on " << c.object;

    std::vector<std::string> errors;
    EXPECT_EQ(loadSceneFromText(engine, level.dump(), "level.json", errors, &pieces), nullptr);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "(no errors)" : errors[0]);
    EXPECT_EQ(errors[0], "level.json: " + path + "/" + c.field + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Level,
    StepSurfacesFault,
    ::testing::Values(StepFault{"woodLeftOut", "player", "StepSurfaces", "wood", nullptr,
                                ": expected a pair of sound names, the steps on wood; none given"},
                      StepFault{"oneGravelStep", "player", "StepSurfaces", "gravel",
                                nlohmann::json::array({"footstep_gravel"}),
                                ": expected a pair of sound names, got [\"footstep_gravel\"]"},
                      StepFault{"aSilentFoot", "player", "StepSurfaces", "dirt",
                                nlohmann::json::array({"footstep", nullptr}),
                                "/1: a step needs a sound, not null"},
                      StepFault{"anUnknownSound", "player", "StepSurfaces", "wood",
                                nlohmann::json::array({"footstep_wood", "creak"}),
                                "/1: unknown sound \"creak\""},
                      StepFault{"aStoneRoad", "road", "Surface", "kind", "stone",
                                ": expected \"dirt\", \"gravel\" or \"wood\", got \"stone\""},
                      StepFault{"aFlatArea", "road", "Surface", "size",
                                nlohmann::json::array({180, 0, 7}),
                                ": an area box needs all three sides above 0 (or all 0 for none)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hf::testing
