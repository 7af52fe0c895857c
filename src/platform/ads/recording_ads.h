#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"

namespace hf {

// A stand-in for tests: records every call, in order, as a line such as
// "initialize 1234567 false", "isReady video", "isReady" or "show video".
// Like a real service it has nothing ready before initialize() and nothing
// at all when it is set as unsupported.
class RecordingAds final : public AdsService {
public:
    void setSupported(bool supported);
    void setReady(const std::string& placement, bool ready);
    void setDefaultReady(bool ready);

    const std::vector<std::string>& calls() const;
    void clearCalls();

    bool isSupported() const override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    bool isReady() const override;
    void show(const std::string& placement) override;

private:
    bool available() const;

    bool supported_ = true;
    bool initialized_ = false;
    bool defaultReady_ = false;
    std::set<std::string> readyPlacements_;
    mutable std::vector<std::string> calls_; // queries are calls too
};

} // namespace hf
