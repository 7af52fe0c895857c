// The one-item rule by group: each item finds the other items of its group in its scene, so no
// scene wires the items to one another, and an item added to a scene joins its group by itself.
#include "items_range.h"

#include "game/registration.h"
#include "items/hand_zanyato.h"
#include "platform/scene/scene_loader.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace hf::testing {
namespace {

struct Member {
    const char* id;
    int group;
};
const Member kMembers[] = {{"key", 1},     {"stone", 1}, {"electro", 1}, {"canistra", 1},
                           {"autokey", 1}, {"bolt", 1},  {"mont", 1},    {"key2", 2},
                           {"secator", 2}, {"kran", 2},  {"lopata", 2},  {"canistra2", 2}};

// Brings an item from out of reach into the camera probe's reach for a few frames and answers
// whether it was offered; it is left out of reach after, at its own place (`slot`) in a row on the
// ground.
bool offeredAtTheView(ItemsRange& range, const std::string& id, int slot) {
    const Vec3 outOfReach{25.0f, 0.2f, -30.0f + 2.0f * float(slot)};
    Transform& t = range.transformOf(id);
    t.setPosition(outOfReach);
    range.frames(3);
    t.setPosition(range.transformOf("camera").position() + Vec3(0, -2.2f, 0));
    range.frames(3);
    const bool offered = range.imageShown(id + "Take");
    EXPECT_EQ(range.script<HandZanyato>("handsBusy").ghost, !offered) << id;
    t.setPosition(outOfReach);
    range.frames(3);
    return offered;
}

class Groups : public ::testing::TestWithParam<Member> {};

TEST_P(Groups, HoldingAnItemRefusesItsGroupAndOffersTheOther) {
    const Member held = GetParam();
    ItemsRange range;
    range.frames(2);
    range.item(held.id).TakeBolt();
    range.frames(3);
    int slot = 0;
    for (const Member& other : kMembers) {
        if (other.id == held.id) continue;
        EXPECT_EQ(offeredAtTheView(range, other.id, slot++), other.group != held.group) << other.id;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, Groups, ::testing::ValuesIn(kMembers), [](const auto& info) {
    return std::string(info.param.id);
});

nlohmann::json itemsRangeDocument() {
    return nlohmann::json::parse(
        std::ifstream(std::string(HF_ASSETS_DIR) + "/scenes/items_range.json"));
}
nlohmann::json& objectOf(nlohmann::json& document, const std::string& id) {
    for (auto& o : document["objects"])
        if (o["id"] == id) return o;
    ADD_FAILURE() << id;
    return document;
}

// A spare electrical part, one more scene object and nothing else: holding it refuses the key.
TEST(Groups, AnItemAddedToASceneJoinsItsGroup) {
    nlohmann::json document = itemsRangeDocument();
    nlohmann::json spare = objectOf(document, "electro");
    spare["id"] = "spareElectro";
    spare["transform"]["position"] = {20, 0.2, 20};
    document["objects"].push_back(spare);
    ItemsRange range;
    std::vector<std::string> errors;
    auto scene = loadScene(range.engine(), document, "items_range.json", errors);
    ASSERT_TRUE(scene) << errors.front();
    ASSERT_TRUE(range.engine().setScene(std::move(scene)));
    range.frames(2);
    range.item("spareElectro").TakeBolt();
    range.frames(3);
    EXPECT_FALSE(offeredAtTheView(range, "key", 0));
    EXPECT_TRUE(offeredAtTheView(range, "key2", 1));
}

// The items no longer take references to one another.
TEST(Groups, ASceneThatWiresAnItemToAPeerIsRefused) {
    nlohmann::json document = itemsRangeDocument();
    objectOf(document, "key")["scripts"][0]["bolt"] = "@bolt";
    Engine engine;
    registerEverything(engine);
    std::vector<std::string> errors;
    EXPECT_FALSE(loadScene(engine, document, "items_range.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("unknown field \"bolt\" of \"podborKey\""), std::string::npos)
        << errors[0];
}

} // namespace
} // namespace hf::testing
