// Base of everything a scene owns. Its life token lets references notice when it is gone.
#pragma once

#include <memory>

namespace hf {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

} // namespace hf
