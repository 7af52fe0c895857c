// A scene file from arbitrary text: loaded (or refused), then played for a few frames and dumped.
// Every piece it places is the text itself, so one input reaches nesting, cycles and overrides.
#include "shared_game.h"

#include "platform/app/scripted_player.h"
#include "platform/app/state_dump.h"
#include "platform/core/json_file.h"
#include "platform/scene/scene_loader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

class ItselfAsEveryPiece final : public hf::PieceSource {
public:
    ItselfAsEveryPiece(std::optional<nlohmann::json> document, std::size_t bytes) {
        if (document) file_ = hf::PieceFile{"fuzz.json", std::move(*document), bytes};
    }
    const hf::PieceFile* findPiece(std::string_view, std::string& why) override {
        if (!file_) why = "not valid JSON";
        return file_ ? &*file_ : nullptr;
    }

private:
    std::optional<hf::PieceFile> file_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hf::Game& game = hf::fuzz::sharedGame();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    ItselfAsEveryPiece pieces(hf::parseJsonText(text, "fuzz.json", errors), size);
    auto scene = hf::loadSceneFromText(game.engine(), text, "fuzz.json", errors, &pieces);
    if (!scene) return 0;
    game.engine().setScene(std::move(scene));
    hf::ScriptedPlayer player(game, std::nullopt, 1.0 / 60);
    player.run(3);
    (void)hf::dumpState(game.engine()).dump();
    return 0;
}
