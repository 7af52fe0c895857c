/*
 * Prepares an engine for the game's scenes in one pass. Platform components and then the game's
 * scripts go into the engine's one class registry; after that the audio and graphics services are
 * installed and the scene system factories are handed over. A new script folder needs its register
 * call here.
 */
#include "game/registration.h"

#include "endings/ending_scripts.h"
#include "enemies/enemy_scripts.h"
#include "frontend/frontend_scripts.h"
#include "hud/hud_scripts.h"
#include "items/item_scripts.h"
#include "map/map_scripts.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/core/engine.h"
#include "platform/graphics/graphics_components.h"
#include "platform/graphics/graphics_device.h"
#include "platform/nav/nav_components.h"
#include "platform/physics/physics_components.h"
#include "platform/ui/ui_components.h"
#include "player/player_scripts.h"
#include "world/world_scripts.h"

namespace hf {

void registerEverything(Engine& engine, const std::filesystem::path& assets) {
    registerUiComponents(engine.registry());
    registerAnimComponents(engine.registry());
    registerPhysicsComponents(engine.registry());
    registerNavComponents(engine.registry());
    registerAudioComponents(engine.registry());
    registerGraphicsComponents(engine.registry());
    registerFrontendScripts(engine.registry());
    registerPlayerScripts(engine.registry());
    registerItemScripts(engine.registry());
    registerWorldScripts(engine.registry());
    registerHudScripts(engine.registry());
    registerMapScripts(engine.registry());
    registerEndingScripts(engine.registry());
    registerEnemyScripts(engine.registry());
    // The only use of the assets path here: a folder named data gives data/sounds.
    installAudio(engine, assets / "sounds");
    installGraphics(engine);
    // The factories are passed as functions, not called, so no system is built at this point; the
    // engine makes them when it needs them.
    engine.addSystemFactory(makeUiSystem);
    engine.addSystemFactory(makePhysicsWorld);
    engine.addSystemFactory(makeNavigationSystem);
    engine.addSystemFactory(makeAnimatorSystem);
    engine.addSystemFactory(makeAudioSystem);
}

} // namespace hf
