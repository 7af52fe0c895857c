// Tests that need a device this machine may lack (an OpenGL context, a font, a sound device) skip
// without it, so that they run anywhere; with HF_REQUIRE_DEVICES=1 in the environment (as CI sets
// it) a missing device fails the test instead, so that its coverage cannot vanish unnoticed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace hf::test {

inline bool devicesRequired() {
    const char* value = std::getenv("HF_REQUIRE_DEVICES");
    return value && std::string_view(value) == "1";
}

} // namespace hf::test

// Ends the test for want of a device: a skip, or a failure where devices are required. The
// message is streamed as after GTEST_SKIP(), e.g. HF_DEVICE_MISSING(path << " is not installed").
#define HF_DEVICE_MISSING(message)                                                                 \
    do {                                                                                           \
        if (::hf::test::devicesRequired()) {                                                       \
            GTEST_FAIL() << message << " (HF_REQUIRE_DEVICES=1: a missing device is a failure)";   \
        } else {                                                                                   \
            GTEST_SKIP() << message;                                                               \
        }                                                                                          \
    } while (false)
