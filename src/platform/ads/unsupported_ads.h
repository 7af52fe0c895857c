#pragma once

#include "platform/ads/ads_service.h"

namespace hf {

// For platforms without an advertising service: never ready, showing does nothing.
class UnsupportedAds final : public AdsService {
public:
    bool isSupported() const override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    bool isReady() const override;
    void show(const std::string& placement) override;
};

} // namespace hf
