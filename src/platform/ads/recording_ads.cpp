/*
 * Answers from switches that a test sets and logs each service call as text. The switches
 * themselves are not logged, and neither is available(), so the list holds only what the code
 * under test asked for.
 */
#include "platform/ads/recording_ads.h"

namespace hf {

void RecordingAds::setSupported(bool supported) { supported_ = supported; }

void RecordingAds::setReady(const std::string& placement, bool ready) {
    if (ready) {
        readyPlacements_.insert(placement);
    } else {
        readyPlacements_.erase(placement);
    }
}

void RecordingAds::setDefaultReady(bool ready) { defaultReady_ = ready; }

const std::vector<std::string>& RecordingAds::calls() const { return calls_; }

// Empties the log only; readiness and the initialized state stay.
void RecordingAds::clearCalls() { calls_.clear(); }

bool RecordingAds::isSupported() const {
    calls_.push_back("isSupported");
    return supported_;
}

void RecordingAds::initialize(const std::string& gameId, bool testMode) {
    calls_.push_back("initialize " + gameId + (testMode ? " true" : " false"));
    initialized_ = true;
}

bool RecordingAds::isReady(const std::string& placement) const {
    // Logged before the answer is worked out, so refused queries appear too.
    calls_.push_back("isReady " + placement);
    return available() && readyPlacements_.count(placement) > 0;
}

bool RecordingAds::isReady() const {
    calls_.push_back("isReady");
    return available() && defaultReady_;
}

// Records the call even when the placement is not ready.
void RecordingAds::show(const std::string& placement) { calls_.push_back("show " + placement); }

bool RecordingAds::available() const { return supported_ && initialized_; }

} // namespace hf
