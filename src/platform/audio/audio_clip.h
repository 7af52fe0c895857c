// AudioClip: a named, immutable piece of mono sound (float samples in -1..1 at one sample rate).
// Clips are made once (synthesised from a recipe) and shared by every source that plays them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hf {

class AudioClip final : public std::enable_shared_from_this<AudioClip> {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1),
          samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds: sample count over sample rate.
    double length() const {
        return static_cast<double>(samples_.size()) / static_cast<double>(sampleRate_);
    }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

} // namespace hf
