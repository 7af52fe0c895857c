// Scene loading by name, the active scene's name and quitting, as scripts see them. A load or a
// quit asked for during a frame takes effect at the end of that frame.
#pragma once

#include <optional>
#include <string>

namespace hf {

class SceneManager {
public:
    void loadScene(std::string name) { pending_ = std::move(name); }
    const std::string& activeSceneName() const { return active_; }
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // For the engine's frame loop.
    std::optional<std::string> takePendingLoad() { return std::exchange(pending_, std::nullopt); }
    void setActiveSceneName(std::string name) { active_ = std::move(name); }

private:
    std::optional<std::string> pending_;
    std::string active_;
    bool quit_ = false;
};

} // namespace hf
