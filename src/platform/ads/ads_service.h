#pragma once

#include <string>

namespace hf {

// What the game needs from an advertising service: find out whether ads exist on
// this platform, start the service once with the build's game id, ask whether an
// ad is loaded for a placement ("video", "rewardedVideo", ...) and show it. The
// game never waits on the service: it asks isReady() and only offers an ad that
// can play now. Platforms without ads get UnsupportedAds; tests use RecordingAds.
class AdsService {
public:
    virtual ~AdsService() = default;

    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    virtual bool isReady() const = 0; // the default placement
    virtual void show(const std::string& placement) = 0;
};

} // namespace hf
