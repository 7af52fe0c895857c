// Ref<T>: a reference to an object or component that the scene owns, set by the scene file.
// It stops being followed when its target leaves the scene.
#pragma once

#include "platform/core/object.h"

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace hf {

class GameObject;
class Component;

class RefBase {
public:
    RefBase();
    RefBase(const RefBase&);
    RefBase& operator=(const RefBase&) = default;
    virtual ~RefBase() = default;
    // Points the reference at `object` (or at its component of class `component` when given);
    // false with `error` set when the object has nothing of the referenced type.
    virtual bool bind(GameObject& object, std::string_view component, std::string& error) = 0;
    virtual void clear() = 0;
    // The object the reference leads to, or null.
    virtual GameObject* object() const = 0;
    // The component the reference leads to; null for a scene object (and for ObjectWith, which
    // scene files spell as the object).
    virtual Component* component() const = 0;
    // The type the reference asks for, named in load errors.
    virtual const std::type_info& targetType() const = 0;
};

// Lists the references constructed on this thread while it is open. A test builds every
// registered class under one to find reference members that no field declaration covers (the
// loader would never set those, and a script would meet a null at run time).
class RefCensus {
public:
    RefCensus();
    ~RefCensus();
    RefCensus(const RefCensus&) = delete;
    RefCensus& operator=(const RefCensus&) = delete;

    const std::vector<const RefBase*>& seen() const { return seen_; }

private:
    friend class RefBase;
    std::vector<const RefBase*> seen_;
    RefCensus* outer_;
};

namespace detail {
// Implemented in ref.cpp so that this header needs no GameObject definition.
bool bindRef(GameObject& object,
             std::string_view component,
             std::string& error,
             const std::type_info& wanted,
             void* (*cast)(Object*),
             Object*& outTarget);
GameObject* refObject(Object* target);
Component* refComponent(Object* target);
// The first component of `object` that `cast` accepts, or null with `error` set.
Component* findCarried(GameObject& object,
                       std::string_view component,
                       std::string& error,
                       const std::type_info& wanted,
                       void* (*cast)(Component*));
std::weak_ptr<void> lifeOf(Component* component);
GameObject* ownerOf(Component* component);
} // namespace detail

template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(T* target) { reset(target); } // NOLINT: implicit from a pointer, as scripts assign them
    Ref(const Ref& other)
        : RefBase(other), target_(other.target_), typed_(other.typed_), life_(other.life_) {}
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
    const std::type_info& targetType() const override { return typeid(T); }

private:
    static void* castTo(Object* o) { return dynamic_cast<T*>(o); }

    Object* target_ = nullptr;
    T* typed_ = nullptr;
    std::weak_ptr<void> life_;
};

// ObjectWith<T>: a scene object ("@id") that must carry a component of type T, which the loader
// checks; `->` reaches that component, object() the scene object itself. T may be a script
// class or an interface that scripts implement.
template <class T>
class ObjectWith final : public RefBase {
public:
    T* get() const { return life_.expired() ? nullptr : typed_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool bind(GameObject& object, std::string_view component, std::string& error) override {
        Component* found = detail::findCarried(object, component, error, typeid(T), &castTo);
        if (!found) return false;
        carrier_ = found;
        typed_ = static_cast<T*>(castTo(found));
        life_ = detail::lifeOf(found);
        return true;
    }
    void clear() override {
        carrier_ = nullptr;
        typed_ = nullptr;
        life_.reset();
    }
    GameObject* object() const override {
        return life_.expired() ? nullptr : detail::ownerOf(carrier_);
    }
    Component* component() const override { return nullptr; }
    const std::type_info& targetType() const override { return typeid(T); }

private:
    static void* castTo(Component* c) { return dynamic_cast<T*>(c); }

    Component* carrier_ = nullptr;
    T* typed_ = nullptr;
    std::weak_ptr<void> life_;
};

} // namespace hf
