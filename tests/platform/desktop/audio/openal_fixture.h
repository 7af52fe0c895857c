// What the OpenAL device tests share: a device that mixes into memory (stereo, 48 kHz), or, where
// the library cannot do that, one on OpenAL Soft's silent output so that the tests that only ask
// which voices hold a source still run; clips of a steady tone; and loudness measures. Without a
// device (or without mixing into memory, for the tests that listen) a test skips, or fails where
// devices are required.
#pragma once

#include "device_required.h"
#include "platform/core/log.h"
#include "platform/desktop/audio/openal_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace hf::test {

inline constexpr int kMixRate = 48000;

// OpenAL Soft reads ALSOFT_DRIVERS once, at its first use, whichever test that is: choosing its
// silent output before any test runs keeps the tests independent of their order (a whole test
// program run at once behaves as each test run alone), and keeps the system's sound servers, and
// the files they leave in the temporary folder, out of the tests.
[[maybe_unused]] inline const bool kSilentOutputFirst = ::setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// `seconds` of a 440 Hz tone at `amplitude`, silent before `quietUntil` seconds.
inline std::shared_ptr<const AudioClip>
toneClip(double seconds, double quietUntil = 0.0, float amplitude = 0.5f) {
    constexpr int kRate = 24000;
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (t >= quietUntil)
            samples[i] =
                amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * t));
    }
    return std::make_shared<const AudioClip>("tone", kRate, std::move(samples));
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo, or of both.
inline double rms(const std::vector<float>& stereo, int channel = -1) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
        sum += static_cast<double>(stereo[i]) * stereo[i];
        ++n;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

inline float peak(const std::vector<float>& samples) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::abs(s));
    return most;
}

inline std::size_t framesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kMixRate));
}

class OpenAlFixture : public ::testing::Test {
protected:
    // A loopback device when the library has one, else the silent output; null (and the test
    // skipped) when neither opens.
    std::unique_ptr<OpenAlDevice> openDevice(std::size_t maxVoices = 64) {
        std::string loopbackError;
        auto device = OpenAlDevice::openLoopback({kMixRate, 2, maxVoices}, &log, loopbackError);
        if (device) return device;
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        std::string nullError;
        device = OpenAlDevice::open({"", maxVoices}, &log, nullError);
        if (!device) skipReason = "no OpenAL device: " + loopbackError + "; " + nullError;
        return device;
    }

    void SetUp() override {
        device = openDevice();
        if (!device) HF_DEVICE_MISSING(skipReason);
    }

    // For the tests that listen to the mix.
    bool canListen() const { return device && device->isLoopback(); }

    // The next `seconds` of the mix.
    std::vector<float> listen(double seconds) { return device->render(framesOf(seconds)); }

    Log log;
    std::string skipReason;
    std::unique_ptr<OpenAlDevice> device;
};

#define HF_REQUIRE_LOOPBACK()                                                                      \
    do {                                                                                           \
        if (!canListen()) HF_DEVICE_MISSING("OpenAL cannot mix into memory here");                 \
    } while (false)

} // namespace hf::test
