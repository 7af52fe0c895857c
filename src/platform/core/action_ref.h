// ActionRef: a scene file's binding of a control or an animation event to a public operation of a
// scene script, written "@objectId:scriptClass.operation". The operation is checked at load.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/reflection.h"

#include <string>

namespace hf {

class ActionRef final : public CustomField {
public:
    bool load(const nlohmann::json& value,
              const RefResolver& refs,
              const std::string& path,
              std::vector<std::string>& errors) override;
    nlohmann::json dump() const override;
    void heldReferences(std::vector<const RefBase*>& out) const override {
        out.push_back(&target_);
    }

    bool isSet() const { return target_.get() != nullptr; }
    // Invokes the operation; does nothing when unset or when its script has left the scene.
    void invoke() const;
    const std::string& operation() const { return operation_; }
    Behaviour* target() const { return target_.get(); }
    void set(Behaviour* target, std::string operation);

private:
    Ref<Behaviour> target_;
    std::string operation_;
    std::string spelled_;
};

} // namespace hf
