#include "platform/core/scene.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

#include <algorithm>
#include <set>

namespace hf {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    pendingDestroys_.clear();
    routines_.clear();
    systemsByKind_.clear();
    systems_.clear();
    kinds_.clear();
    byId_.clear();
    objects_.clear();
}

GameObject& Scene::createObject(std::string id, std::string name) {
    if (id.empty() || byId_.count(id)) {
        std::string base = id.empty() ? std::string("object") : id;
        do id = base + "#" + std::to_string(++generatedIds_);
        while (byId_.count(id));
    }
    if (name.empty()) name = id;
    auto object = std::make_unique<GameObject>(*this, id, std::move(name));
    GameObject& ref = *object;
    byId_[ref.id()] = &ref;
    objects_.push_back(std::move(object));
    ++generation_;
    return ref;
}

GameObject* Scene::find(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

template <class Fn>
void Scene::forEachLiveScript(Fn&& fn) {
    // A callback may add objects or components while we walk: scripts added after the current
    // one in scene order are still called this time, as are those of a new object. Nothing is
    // removed before the frame's end, so the fresh list holds the current script at or after its
    // old place.
    const std::vector<Behaviour*>* scripts = &componentsOf<Behaviour>();
    std::uint64_t seen = generation_;
    for (std::size_t i = 0; i < scripts->size(); ++i) {
        Behaviour* script = (*scripts)[i];
        if (script->enabled() && script->gameObject().activeInHierarchy()) fn(*script);
        if (generation_ == seen) continue;
        scripts = &componentsOf<Behaviour>();
        seen = generation_;
        while (i < scripts->size() && (*scripts)[i] != script) ++i;
    }
}

void Scene::runAfterInput() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterInput();
}

void Scene::runFixedStep() {
    forEachLiveScript([](Behaviour& b) {
        if (b.started_) b.fixedUpdate();
    });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep();
}

void Scene::runStartAndUpdate() {
    // Every script that can start does so before any update of this frame.
    forEachLiveScript([](Behaviour& b) { b.ensureStarted(); });
    forEachLiveScript([](Behaviour& b) {
        if (b.started_) b.update();
    });
}

void Scene::runRoutines(long long frame, double dt) { routines_.step(frame, dt); }

void Scene::runAdvance() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->advance();
}

void Scene::destroy(GameObject& object, double delaySeconds) {
    const double due = engine_.time().time + std::max(delaySeconds, 0.0);
    for (auto& pending : pendingDestroys_)
        if (pending.object == &object && !pending.life.expired()) {
            pending.due = std::min(pending.due, due);
            return;
        }
    pendingDestroys_.push_back({&object, object.lifeToken(), due});
}

void Scene::runDestroys(double now) {
    if (pendingDestroys_.empty()) return;
    // The game clock sums float frame times: allow for their rounding.
    constexpr double kSlack = 1e-6;
    std::vector<GameObject*> doomed;
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& pending) {
        if (pending.life.expired()) return true;
        if (pending.due > now + kSlack) return false;
        doomed.push_back(pending.object);
        return true;
    });
    if (doomed.empty()) return;
    // The whole hierarchy under each object goes with it.
    std::set<const GameObject*> gone;
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (!gone.insert(doomed[i]).second) continue;
        for (Transform* child : doomed[i]->transform().children())
            doomed.push_back(&child->gameObject());
    }
    std::vector<std::unique_ptr<GameObject>> removed;
    std::erase_if(objects_, [&](std::unique_ptr<GameObject>& o) {
        if (!gone.count(o.get())) return false;
        byId_.erase(o->id());
        removed.push_back(std::move(o));
        return true;
    });
    // Each object detaches from its parent and children as it goes, so the order is free.
    removed.clear();
    ++generation_;
    std::erase_if(pendingDestroys_,
                  [](const PendingDestroy& pending) { return pending.life.expired(); });
}

Material& Scene::createMaterial(std::string name) {
    auto& slot = materials_[name];
    if (!slot) slot = std::make_unique<Material>(std::move(name));
    return *slot;
}

Material* Scene::findMaterial(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

} // namespace hf
