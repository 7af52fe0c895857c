// A per-scene service that takes part in the frame order beside the scripts: interface pointer
// dispatch, animators, and later physics and navigation.
#pragma once

namespace hf {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After input, before the fixed steps (pointer and touch dispatch to widgets).
    virtual void afterInput() {}
    // One fixed step, after every script's fixedUpdate.
    virtual void fixedStep() {}
    // After the routines (animators, navigation, audio).
    virtual void advance() {}
};

} // namespace hf
