// ObjectList: a scene file's list of objects, written ["@a", "@b"], each checked at load. Scripts
// use one where a rule covers several objects at once: the screens that keep a panel shut, the
// controls a panel hides.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

#include <string>
#include <vector>

namespace hf {

class ObjectList final : public CustomField {
public:
    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override;
    void heldReferences(std::vector<const RefBase*>& out) const override {
        for (const auto& ref : objects_) out.push_back(&ref);
    }

    // Whether any of them is shown (active in the hierarchy) now.
    bool anyShown() const;
    // Shows or hides every one of them as a whole.
    void setActive(bool active) const;

private:
    std::vector<Ref<GameObject>> objects_;
};

} // namespace hf
