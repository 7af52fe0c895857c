// The navigation range played headless, with a cache folder of its own for each test.
#pragma once

#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"
#include "scenarios/session.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace hf::testing {

// Points XDG_CACHE_HOME at a fresh folder while it lives.
class CacheHome {
public:
    CacheHome() {
        // Copied into a string before the setenv below, which may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        ::setenv("XDG_CACHE_HOME", folder_.path().c_str(), 1);
    }
    // An empty old_ means the variable was not set, which differs from set but empty, so it is
    // unset again. This body runs before folder_ is destroyed, so the variable stops naming the
    // folder first.
    ~CacheHome() {
        if (old_)
            ::setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }
    // A copy would restore the variable a second time, perhaps under a test still using it.
    CacheHome(const CacheHome&) = delete;
    CacheHome& operator=(const CacheHome&) = delete;

    std::filesystem::path meshFile() const { return folder_ / "hollowfield" / "nav_range.navmesh"; }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    test::TempFolder folder_{"cache"};
    std::optional<std::string> old_;
};

inline bool logHas(Engine& engine, const std::string& start) {
    // rfind from position 0 can match only at the start, so this is a prefix test.
    const auto lines = engine.log().all();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

class NavRange : public ::testing::Test {
protected:
    void SetUp() override { session.open("nav range"); }

    Vec3 at(const std::string& id) { return session.object(id).transform().position(); }
    NavAgent& agent(const std::string& id) { return *session.object(id).get<NavAgent>(); }
    nlohmann::json dumpedAgent(const nlohmann::json& dump, const std::string& id) {
        for (const auto& c : (*dumpedObject(dump, id))["components"])
            if (c["type"] == "NavAgent") return c;
        throw std::runtime_error("no NavAgent on " + id);
    }

    // Must stay above session: members are built in order and destroyed in reverse, so the
    // variable is set for the whole life of the session.
    CacheHome cache;
    Session session;
};

// Height is ignored; only x and z count.
inline float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

} // namespace hf::testing
