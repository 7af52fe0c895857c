// The classes a scene file can name: engine components and the game's scene scripts.
// Each game folder registers its scripts in one function (e.g. registerFrontendScripts).
#pragma once

#include "platform/core/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace hf {

class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add(std::string name) {
        names_[std::type_index(typeid(T))] = name;
        factories_[std::move(name)] = [] { return std::make_unique<T>(); };
    }

    bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    std::unique_ptr<Component> create(std::string_view name) const;
    // The registered name of a class, or its compiler name when it was never registered.
    std::string nameOf(const std::type_info& type) const;
    std::vector<std::string> names() const;
    // "Class: a reference member that no field declaration covers", one line for each such member
    // of each registered class: the loader never sets those, so they would be null at run time.
    std::vector<std::string> undeclaredReferences() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::type_index, std::string> names_;
};

} // namespace hf

// Registers a class under its own name, written once: HF_REGISTER(registry, openDoor) is
// registry.add<openDoor>("openDoor"). Scene files name classes exactly as the code does.
#define HF_REGISTER(registry, Class) (registry).add<Class>(#Class)
