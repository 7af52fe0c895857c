// Behaviour: the base of every scene script. The engine calls the overridden callbacks at the
// moments of the frame order; scripts start timed routines and reach the engine's services here.
#pragma once

#include "platform/core/component.h"
#include "platform/routine/routine.h"

namespace hf {

class Collider;
class Collision;
class RenderTexture;
class Input;
class Log;
class Prefs;
class Random;
class SceneManager;
struct Time;

class Behaviour : public Component {
public:
    void startRoutine(Routine routine);

    virtual void reflectActions(std::vector<ActionInfo>&) {}
    std::vector<ActionInfo> actions();
    // Invokes a public operation listed in ACTIONS; false when there is none of that name.
    bool invoke(std::string_view action);

    // Engine callbacks, in the engine's own naming.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collision&) {}
    virtual void onPreRender() {}
    virtual void onPostRender() {}
    virtual void onRenderImage(RenderTexture& /*source*/, RenderTexture* /*destination*/) {}
    // A script that overrides onRenderImage returns true here: the renderer then hands it the
    // camera's image instead of copying the image to the camera's target itself.
    virtual bool handlesRenderImage() const { return false; }

    bool started() const { return started_; }
    // Binds the script's NEEDS and runs start() unless it has run. Whatever reaches a script from
    // outside the frame's start phase (a control's operation on a scene's first frame, an
    // animation event, a trigger) comes here first and goes on only if started() is then true.
    void ensureStarted();

protected:
    static WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }

    Time& time() const;
    Input& input() const;
    Prefs& prefs() const;
    Log& log() const;
    Random& random() const;
    SceneManager& sceneManager() const;

private:
    friend class Scene;
    bool started_ = false;
    bool needsMissing_ = false;
};

namespace detail {
template <class Self, class Owner>
void addAction(std::vector<ActionInfo>& out,
               std::string_view name,
               Self* self,
               void (Owner::*fn)()) {
    out.push_back({name, [self, fn] { (self->*fn)(); }});
}
template <class Self, class Owner>
void addAction(std::vector<ActionInfo>& out,
               std::string_view name,
               Self* self,
               Routine (Owner::*fn)()) {
    // A routine named as an operation starts a new instance of it.
    out.push_back({name, [self, fn] { self->startRoutine((self->*fn)()); }});
}
} // namespace detail

#define HF_ACTION_ENTRY(x) ::hf::detail::addAction(out, #x, this, &Self::x);
#define ACTIONS(...)                                                                               \
    void reflectActions(std::vector<::hf::ActionInfo>& out) override {                             \
        using Self = std::remove_cvref_t<decltype(*this)>;                                         \
        HF_FOR_EACH(HF_ACTION_ENTRY, __VA_ARGS__)                                                  \
    }

} // namespace hf
