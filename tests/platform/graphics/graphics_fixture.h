// A scene in code for the graphics tests, and a reference resolver that finds its objects and
// materials the way the scene loader does.
#pragma once

#include "platform/core/engine.h"
#include "platform/graphics/graphics_components.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hf::test {

class SceneRefs final : public RefResolver {
public:
    explicit SceneRefs(const Scene& scene) : scene_(scene) {}
    GameObject* findObject(std::string_view id) const override { return scene_.find(id); }
    Material* findMaterial(std::string_view name) const override {
        return scene_.findMaterial(name);
    }

private:
    const Scene& scene_;
};

class GraphicsFixture : public ::testing::Test {
protected:
    GraphicsFixture() {
        registerGraphicsComponents(engine.registry());
        auto owned = std::make_unique<Scene>(engine, "graphics");
        scene = owned.get();
        engine.setScene(std::move(owned));
    }

    // Loads a custom field from JSON text; the errors it gives.
    std::vector<std::string> load(CustomField& field,
                                  const std::string& value,
                                  const std::string& path = "/objects/0/components/0/mesh") {
        std::vector<std::string> errors;
        const bool ok = field.load(nlohmann::json::parse(value), SceneRefs(*scene), path, errors);
        EXPECT_EQ(ok, errors.empty());
        return errors;
    }

    Engine engine;
    Scene* scene = nullptr;
};

} // namespace hf::test
