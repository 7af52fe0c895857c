#include "platform/core/json_file.h"

#include <fstream>
#include <sstream>

namespace hf {

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file,
                                           const std::string& shown,
                                           std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(shown + ": /: cannot read the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back(shown + ": /: not valid JSON (syntax error at byte " +
                         std::to_string(e.byte) + ")");
        return std::nullopt;
    }
}

} // namespace hf
