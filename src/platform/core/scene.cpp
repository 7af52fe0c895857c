#include "platform/core/scene.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace hf {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    routines_.clear();
    systems_.clear();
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
    // Index loops: a callback may add objects or components while we walk them.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (!object->activeInHierarchy()) continue;
        const auto& components = object->components();
        for (std::size_t j = 0; j < components.size(); ++j) {
            auto* script = dynamic_cast<Behaviour*>(components[j].get());
            if (!script || !script->enabled()) continue;
            fn(*script);
            if (!object->activeInHierarchy()) break;
        }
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
    forEachLiveScript([](Behaviour& b) {
        if (!b.started_) {
            b.started_ = true;
            b.start();
        }
    });
    forEachLiveScript([](Behaviour& b) {
        if (b.started_) b.update();
    });
}

void Scene::runRoutines(long long frame, double dt) { routines_.step(frame, dt); }

void Scene::runAdvance() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->advance();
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
