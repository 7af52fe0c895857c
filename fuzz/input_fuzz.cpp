// An input file from arbitrary text: parsed (or refused), then played on the player range, whose
// touch controls, joystick and look area the commands reach.
#include "shared_game.h"

#include "platform/app/scripted_player.h"
#include "platform/app/state_dump.h"
#include "platform/input/input_script.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Enough frames for every command kind to take effect, few enough to keep the fuzzer quick.
constexpr long long kMaxFramesPlayed = 40;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed =
        hf::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    auto* script = std::get_if<hf::InputScript>(&parsed);
    if (!script) return 0;
    hf::Game& game = hf::fuzz::sharedGame();
    std::vector<std::string> errors;
    // A fresh scene each time, so a crash replays from its input alone.
    if (!game.engine().loadScene("player range", errors)) std::abort();
    hf::ScriptedPlayer player(game, std::move(*script), 1.0 / 60);
    player.run(std::min(player.scriptFrames(), kMaxFramesPlayed));
    player.releaseLastPresses();
    (void)hf::dumpState(game.engine()).dump();
    return 0;
}
