// The map range played headless with a recording advertising service in place of a real one, so
// that a test sees what the game asked of it and can script which adverts are ready.
#pragma once

#include "game/hollowfield.h"
#include "map/mapp.h"
#include "map/phone_map.h"
#include "platform/ads/recording_ads.h"
#include "platform/app/game.h"
#include "platform/app/scripted_player.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hf::testing {

class MapRange {
public:
    // The scene is loaded; its scripts start with the first frame played.
    explicit MapRange(bool supported = true, std::uint32_t seed = 1)
        : game_(hollowfield(), options(supported, seed, ads_)) {
        std::vector<std::string> errors;
        EXPECT_TRUE(engine().loadScene("map range", errors)) << (errors.empty() ? "" : errors[0]);
    }

    Engine& engine() { return game_.engine(); }
    RecordingAds& ads() { return *ads_; }
    Mapp& map() { return *object("map").get<Mapp>(); }
    PhoneMap& phone() { return *object("phone").get<PhoneMap>(); }
    GameObject& object(const std::string& id) {
        GameObject* o = engine().scene()->find(id);
        EXPECT_NE(o, nullptr) << id;
        return *o;
    }
    bool active(const std::string& id) { return object(id).activeInHierarchy(); }
    bool mapOpen() { return active("mapView") && active("mapCamera"); }
    long count(const std::string& call) {
        const auto& c = ads_->calls();
        return std::count(c.begin(), c.end(), call);
    }

    void play(const std::string& input) {
        auto parsed = InputScript::parse(input);
        if (auto* e = std::get_if<InputScriptError>(&parsed)) {
            ADD_FAILURE() << "input line " << e->line << ": " << e->message;
            return;
        }
        ScriptedPlayer player(game_, std::get<InputScript>(std::move(parsed)), 1.0 / 60);
        player.run(player.scriptFrames());
        player.releaseLastPresses();
    }

private:
    static GameOptions options(bool supported, std::uint32_t seed, RecordingAds*& out) {
        GameOptions o;
        o.assets = HF_ASSETS_DIR;
        o.language = "en";
        o.memoryPrefs = true;
        o.seed = seed;
        auto ads = std::make_unique<RecordingAds>();
        ads->setSupported(supported);
        out = ads.get();
        o.ads = std::move(ads);
        return o;
    }

    RecordingAds* ads_ = nullptr; // owned by the engine
    Game game_;
};

} // namespace hf::testing
