// A scene: the objects of one loaded scene file, their routines and their systems. Destroying a
// scene ends its routines first, then its objects.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/material.h"
#include "platform/core/scene_system.h"
#include "platform/routine/routine_scheduler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace hf {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // Ids are unique within a scene; an empty id gets a generated one.
    GameObject& createObject(std::string id, std::string name = {});
    GameObject* find(std::string_view id) const;
    // The first active object with the tag, in scene order.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Removes the object, its children and all their components at the end of the first frame by
    // which `delaySeconds` of scaled game time have passed (0: the end of this frame). References
    // to them then stop resolving, the routines of their scripts end and the systems forget them.
    // Asking again for an object already waiting keeps the earlier time.
    void destroy(GameObject& object, double delaySeconds = 0);

    // Every component of kind T, active or not, in scene order (objects as created, each one's
    // components as added). Each kind's list is kept by the scene and rebuilt only after an
    // object or component came or went, so a frame walks only the components of the kinds it
    // serves. The reference stays valid until the next change; walk a copy (findAll) when the
    // walk runs code that may add objects or components.
    template <class T>
    const std::vector<T*>& componentsOf() const;
    template <class T>
    std::vector<T*> findAll() const {
        return componentsOf<T>();
    }
    // Rises whenever an object or a component is added or removed.
    std::uint64_t generation() const { return generation_; }
    // Called by GameObject when it gains a component.
    void componentsChanged() { ++generation_; }

    RoutineScheduler& routines() { return routines_; }

    // Materials by name, shared by the renderers that name them; they live as long as the scene.
    Material& createMaterial(std::string name);
    Material* findMaterial(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<Material>, std::less<>>& materials() const {
        return materials_;
    }

    void addSystem(std::unique_ptr<SceneSystem> system) {
        systems_.push_back(std::move(system));
        systemsByKind_.clear();
    }
    template <class T>
    T* system() const {
        // Scripts ask every frame; the answer is looked up once per kind.
        auto [it, added] = systemsByKind_.try_emplace(&typeid(T), nullptr);
        if (added)
            for (const auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    it->second = t;
                    break;
                }
        return static_cast<T*>(it->second);
    }

    // The phases of one frame, called by the engine in the frame order.
    void runAfterInput();
    void runFixedStep();
    void runStartAndUpdate();
    void runRoutines(long long frame, double dt);
    void runAdvance();
    // The end of the frame: removes the objects whose time to go has come by game time `now`.
    void runDestroys(double now);

private:
    template <class Fn>
    void forEachLiveScript(Fn&& fn);

    // Each frame asks for kinds by their type: the key is the address of the type's type_info,
    // not std::type_index, whose hash reads the type's whole name at every lookup. A type with two
    // type_info objects (one a shared library) only gets two entries, each answered alike.
    struct TypeAddressHash {
        std::size_t operator()(const std::type_info* type) const noexcept {
            return std::hash<const void*>{}(type);
        }
    };

    struct KindListBase {
        virtual ~KindListBase() = default;
        std::uint64_t generation = ~std::uint64_t(0);
    };
    template <class T>
    struct KindList final : KindListBase {
        std::vector<T*> items;
    };

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::map<std::string, GameObject*, std::less<>> byId_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    template <class V>
    using ByType = std::unordered_map<const std::type_info*, V, TypeAddressHash>;
    mutable ByType<SceneSystem*> systemsByKind_;
    mutable ByType<std::unique_ptr<KindListBase>> kinds_;
    std::uint64_t generation_ = 0;
    std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
    RoutineScheduler routines_;
    struct PendingDestroy {
        GameObject* object;
        std::weak_ptr<void> life; // an object removed with its parent is gone already
        double due;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    int generatedIds_ = 0;
};

template <class T>
const std::vector<T*>& Scene::componentsOf() const {
    auto& slot = kinds_[&typeid(T)];
    if (!slot) slot = std::make_unique<KindList<T>>();
    auto& list = static_cast<KindList<T>&>(*slot);
    if (list.generation != generation_) {
        list.items.clear();
        for (const auto& o : objects_)
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) list.items.push_back(t);
        list.generation = generation_;
    }
    return list.items;
}

} // namespace hf
