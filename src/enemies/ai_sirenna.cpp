#include "enemies/ai_sirenna.h"

#include "enemies/detail/sight.h"
#include "platform/ads/ads_service.h"
#include "platform/core/engine.h"
#include "platform/core/material.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"

namespace hf {

namespace {

constexpr int kGoalCount = 7; // goals 0 to 6 are drawn; the tree7 goal is never drawn
constexpr float kHeartRange = 20;
constexpr float kCloseRange = 10;
constexpr float kSeizeRange = 7;
constexpr float kDeathRange = 6;
// Held by a siren who cannot come nearer (a wall between them, the player off her ways, her way
// round leading off), or shoved out of her reach by the clown, a player would stand frozen for
// good: the death follows after this long held.
constexpr float kSeizeGrace = 5;

} // namespace

void Ai_Sirenna::checkFields(std::vector<FieldProblem>& out) const {
    // Close in, she stops looking (RangeDist 0); a scene gives her eyes to start with.
    if (RangeDist == 0) out.push_back(sightRadiusMissing("RangeDist"));
}

void Ai_Sirenna::start() {
    time().targetFrameRate = 300;
    alpha = 0;
    startRoutine(TimerGod());
    Road = 4;
    // SirAnim and sirenSound are the siren's own, bound before start.
}

void Ai_Sirenna::update() {
    dist = glm::distance(player->transform().position(), transform().position());
    if (dist < RangeDist) lookForPlayer();
    fadeThreat();
    if (dist < kCloseRange) closeIn();
    if (dist < kDeathRange || seizedFor > kSeizeGrace) die();
    if (player->screamer && dist >= kDeathRange) seizedFor += time().deltaTime;
    followGoal();
    if (second == kGoalDrawSeconds) {
        Road = random().range(0, kGoalCount);
        second = 0;
    }
}

void Ai_Sirenna::lookForPlayer() {
    const Vec3 self = transform().position();
    const Vec3 target = player->transform().position();
    const Vec3 toPlayer = target - self;
    angle = viewAngle(transform().rotation(), toPlayer);
    if (angle >= angleV) return;
    PhysicsWorld* physics = scene().system<PhysicsWorld>();
    if (!physics) return;
    const auto hit = physics->raycast(self, toPlayer, RangeDist);
    if (!hit) return;
    if (hit->object == player.object()) Road = 0;
    // Whatever the ray met, she looks where the player is.
    const Vec3 level(target.x - self.x, 0.0f, target.z - self.z);
    if (glm::length(level) > 0.0f) transform().setRotation(lookRotation(level));
}

void Ai_Sirenna::fadeThreat() {
    const float dt = time().deltaTime;
    if (dist < kHeartRange) {
        heart->volume = alpha;
        glitch->color = Color{1, 1, 1, alpha};
        alpha = std::min(alpha + dt * 0.3f, 0.5f);
        if (!heart->isPlaying()) heart->play();
    } else {
        glitch->color = Color{1, 1, 1, alpha};
        alpha += dt * -0.5f;
    }
    if (alpha < 0) alpha = 0;
}

void Ai_Sirenna::closeIn() {
    const float dt = time().deltaTime;
    Road = 0;
    RangeDist = 0;
    if (dist < kSeizeRange) {
        loadpanel->setActive(true);
        player->screamer = true;
        SirAnim->setTrigger("stop");
        sitUp->setEnabled(false);
        sitOff->setEnabled(true);
        sitDown->setEnabled(false);
        glitch->color = Color{1, 1, 1, alpha};
        alpha = std::min(alpha + dt * 0.3f, 0.7f);
    }
    transform().setRotation(turnedTowards(transform().rotation(), transform().position(),
                                          player->transform().position(), 2, dt));
}

void Ai_Sirenna::die() {
    nav->setEnabled(false);
    startRoutine(startDeath());
    if (deathBool == 1) {
        Cam->playOneShot(Death);
        deathBool = 2;
    }
    glitch->color = Color{1, 1, 1, alpha};
    alpha += time().deltaTime * 0.3f;
}

void Ai_Sirenna::followGoal() {
    switch (Road) {
    case 0:
        if (dist > kDeathRange) {
            callOnce(sirenAttack);
            nav->setDestination(player->transform().position());
        }
        break;
    case 1:
        callOnce(siren1);
        nav->setDestination(tree1->transform().position());
        break;
    case 2:
        callOnce(siren2);
        nav->setDestination(tree2->transform().position());
        showAdvertOnce();
        break;
    case 3:
        callOnce(siren1);
        nav->setDestination(tree3->transform().position());
        break;
    case 4:
        nav->setDestination(tree4->transform().position());
        break;
    case 5:
        callOnce(siren1);
        nav->setDestination(tree5->transform().position());
        break;
    case 6:
        callOnce(siren2);
        nav->setDestination(tree6->transform().position());
        break;
    case 7:
        callOnce(siren1);
        nav->setDestination(tree7->transform().position());
        break;
    default:
        break;
    }
}

void Ai_Sirenna::callOnce(const AudioClipRef& clip) {
    // A call played once does not count as the source's own clip playing, so the calls still
    // sounding are counted too: otherwise every frame would start another one over them.
    if (sirenSound->isPlaying() || sirenSound->oneShotCount() > 0) return;
    sirenSound->playOneShot(clip);
}

void Ai_Sirenna::showAdvertOnce() {
    if (adskey) return;
    AdsService& ads = engine().ads();
    if (!ads.isReady("video")) return;
    ads.show("video");
    adskey = true;
}

Routine Ai_Sirenna::TimerGod() {
    for (;;) {
        co_await wait(1);
        second += 1;
    }
}

Routine Ai_Sirenna::startDeath() {
    co_await wait(0.5);
    input().setCursorVisible(true);
    if (deathBool == 0) {
        heart->mute = true;
        sirenSound->mute = true;
        deathBool = 1;
    }
    DeathPLayer->setTrigger("DeathT");
    co_await wait(2);
    DeathImage->setActive(true);
}

} // namespace hf
