#include "platform/scene/scene_text.h"

#include "platform/core/json_file.h"
#include "platform/files/read_file.h"

#include <charconv>
#include <cmath>

namespace hf {
namespace {

constexpr std::size_t kWidth = 100;

// The shortest text that loads as the same float, when the value came from one (as every number
// of a scene does); other doubles keep their own shortest text.
std::string numberText(const nlohmann::ordered_json& v) {
    if (!v.is_number_float()) return v.dump();
    const double d = v.get<double>();
    if (!std::isfinite(d)) return v.dump();
    const float f = static_cast<float>(d);
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc()) return v.dump();
    std::string text(buffer, end);
    if (std::abs(static_cast<double>(f) - d) > 1e-6 * std::max(1.0, std::abs(d))) return v.dump();
    // Keep a float a float when read back, so the file says 2.0 where it meant a length.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string flat(const nlohmann::ordered_json& v) {
    if (v.is_object()) {
        if (v.empty()) return "{}";
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : v.items()) {
            out += first ? "" : ", ";
            first = false;
            out += nlohmann::ordered_json(key).dump() + ": " + flat(value);
        }
        return out + "}";
    }
    if (v.is_array()) {
        if (v.empty()) return "[]";
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + flat(v[i]);
        return out + "]";
    }
    if (v.is_number()) return numberText(v);
    return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void write(std::string& out,
           const nlohmann::ordered_json& v,
           std::size_t indent,
           std::size_t lead,
           int depth) {
    if (!(v.is_object() || v.is_array()) || v.empty()) {
        out += flat(v);
        return;
    }
    // The top and the scene's lists stay broken into lines, one object a line at least.
    if (depth > 1) {
        std::string one = flat(v);
        if (indent + lead + one.size() <= kWidth) {
            out += one;
            return;
        }
    }
    const std::string pad(indent + 2, ' ');
    out += v.is_object() ? "{\n" : "[\n";
    bool first = true;
    if (v.is_object()) {
        for (const auto& [key, value] : v.items()) {
            out += first ? "" : ",\n";
            first = false;
            const std::string name = nlohmann::ordered_json(key).dump() + ": ";
            out += pad + name;
            write(out, value, indent + 2, name.size(), depth + 1);
        }
    } else {
        for (const auto& value : v) {
            out += first ? "" : ",\n";
            first = false;
            out += pad;
            write(out, value, indent + 2, 0, depth + 1);
        }
    }
    out += "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

} // namespace

std::string sceneText(const nlohmann::ordered_json& scene) {
    std::string out;
    write(out, scene, 0, 0, 0);
    return out + "\n";
}

std::optional<std::string> reformattedSceneFile(const std::filesystem::path& file,
                                                std::vector<std::string>& errors) {
    // Read once, without blocking on what is not a plain file; the checked parser's limits and
    // refusals (a key given twice) hold here too, and the ordered parse keeps the keys' order.
    const files::ReadResult read = files::readRegularFile(file, kMaxJsonFileBytes);
    if (!read.ok()) {
        errors.push_back(file.string() + ": /: the file " + read.problem);
        return std::nullopt;
    }
    if (!parseJsonText(read.text, file.string(), errors)) return std::nullopt;
    const auto parsed = nlohmann::ordered_json::parse(read.text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    std::string formatted = sceneText(parsed);
    if (formatted == read.text) return std::nullopt;
    return formatted;
}

} // namespace hf
