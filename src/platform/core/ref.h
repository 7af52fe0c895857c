// Ref<T>: a reference to an object or component that the scene owns, set by the scene file.
// It stops being followed when its target leaves the scene.
#pragma once

#include "platform/core/object.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace hf {

class GameObject;
class Component;

class RefBase {
public:
    virtual ~RefBase() = default;
    // Points the reference at `object` (or at its component of class `component` when given);
    // false with `error` set when the object has nothing of the referenced type.
    virtual bool bind(GameObject& object, std::string_view component, std::string& error) = 0;
    virtual void clear() = 0;
    // The object the reference leads to, or null.
    virtual GameObject* object() const = 0;
    // The class named in scene files for a component target; empty for a scene object.
    virtual Component* component() const = 0;
};

namespace detail {
// Implemented in ref.cpp so that this header needs no GameObject definition.
bool bindRef(GameObject& object, std::string_view component, std::string& error,
             const std::type_info& wanted, void* (*cast)(Object*), Object*& outTarget);
GameObject* refObject(Object* target);
Component* refComponent(Object* target);
} // namespace detail

template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(T* target) { reset(target); } // NOLINT: implicit from a pointer, as scripts assign them
    Ref(const Ref& other) : target_(other.target_), typed_(other.typed_), life_(other.life_) {}
    Ref& operator=(const Ref& other) {
        target_ = other.target_;
        typed_ = other.typed_;
        life_ = other.life_;
        return *this;
    }

    T* get() const { return life_.expired() ? nullptr : typed_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* target) {
        typed_ = target;
        target_ = target;
        life_ = target ? target->lifeToken() : std::weak_ptr<void>{};
    }

    bool bind(GameObject& object, std::string_view component, std::string& error) override {
        Object* found = nullptr;
        if (!detail::bindRef(object, component, error, typeid(T), &castTo, found)) return false;
        reset(static_cast<T*>(castTo(found)));
        return true;
    }
    void clear() override { reset(nullptr); }
    GameObject* object() const override {
        return life_.expired() ? nullptr : detail::refObject(target_);
    }
    Component* component() const override {
        return life_.expired() ? nullptr : detail::refComponent(target_);
    }

private:
    static void* castTo(Object* o) { return dynamic_cast<T*>(o); }

    Object* target_ = nullptr;
    T* typed_ = nullptr;
    std::weak_ptr<void> life_;
};

} // namespace hf
