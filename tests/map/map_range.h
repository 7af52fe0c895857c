// The map range played headless with a recording advertising service in place of a real one, so
// that a test sees what the game asked of it and can script which adverts are ready.
#pragma once

#include "map/mapp.h"
#include "map/phone_map.h"
#include "platform/ads/recording_ads.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "scenarios/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hf::testing {

class MapRange : public Session {
public:
    // The scene is loaded; its scripts start with the first frame played.
    explicit MapRange(bool supported = true, std::uint32_t seed = 1)
        : Session(SessionOptions{"en", {}, seed, recordingAds(supported), false}) {
        open("map range");
    }

    RecordingAds& ads() { return dynamic_cast<RecordingAds&>(engine().ads()); }
    Mapp& map() { return script<Mapp>("map"); }
    PhoneMap& phone() { return script<PhoneMap>("phone"); }
    bool active(const std::string& id) { return object(id).activeInHierarchy(); }
    bool mapOpen() { return active("mapView") && active("mapCamera"); }
    long count(const std::string& call) {
        const auto& c = ads().calls();
        return std::count(c.begin(), c.end(), call);
    }

private:
    static std::unique_ptr<AdsService> recordingAds(bool supported) {
        auto ads = std::make_unique<RecordingAds>();
        ads->setSupported(supported);
        return ads;
    }
};

} // namespace hf::testing
