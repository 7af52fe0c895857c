// The door scripts tell the NavDoor on their object each time they are asked open or shut, so
// the enemies' ways follow the doors: a free door opens and shuts its doorway with its swing, a
// padlocked one keeps it shut.
#include "platform/nav/nav_door.h"
#include "platform/scene/scene_loader.h"
#include "scenarios/session.h"
#include "world/open_door.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace hf::testing {
namespace {

// The world range with a NavDoor on its free and its padlocked door.
std::string worldRangeWithDoorways() {
    std::ifstream in(std::string(HF_ASSETS_DIR) + "/scenes/world_range.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str());
    for (auto& o : scene["objects"])
        if (o["id"] == "freeDoor" || o["id"] == "lockedDoor")
            o["components"].push_back({{"type", "NavDoor"}, {"size", {1.2, 3, 1.2}}});
    return scene.dump();
}

TEST(DoorWays, ADoorTellsItsDoorwayWhenItIsAskedOpenOrShut) {
    Session session;
    std::vector<std::string> errors;
    auto scene =
        loadSceneFromText(session.engine(), worldRangeWithDoorways(), "world_range.json", errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
    ASSERT_TRUE(session.engine().setScene(std::move(scene)));
    session.frames(1);
    auto doorway = [&](const char* id) { return session.object(id).get<NavDoor>()->open; };
    EXPECT_FALSE(doorway("freeDoor"));

    session.script<openDoor>("freeDoor").OnClickDoor();
    EXPECT_TRUE(doorway("freeDoor"));
    session.frames(30);
    session.script<openDoor>("freeDoor").OnClickDoor();
    EXPECT_FALSE(doorway("freeDoor"));

    // Its padlock still shut, the door rattles and its doorway stays shut.
    session.script<openDoor>("lockedDoor").OnClickDoor();
    EXPECT_FALSE(doorway("lockedDoor"));
}

} // namespace
} // namespace hf::testing
