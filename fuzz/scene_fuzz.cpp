// A scene file from arbitrary text: loaded (or refused), then played for a few frames and dumped.
#include "shared_game.h"

#include "platform/app/scripted_player.h"
#include "platform/app/state_dump.h"
#include "platform/scene/scene_loader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hf::Game& game = hf::fuzz::sharedGame();
    std::vector<std::string> errors;
    auto scene = hf::loadSceneFromText(game.engine(),
                                       std::string_view(reinterpret_cast<const char*>(data), size),
                                       "fuzz.json", errors);
    if (!scene) return 0;
    game.engine().setScene(std::move(scene));
    hf::ScriptedPlayer player(game, std::nullopt, 1.0 / 60);
    player.run(3);
    (void)hf::dumpState(game.engine()).dump();
    return 0;
}
