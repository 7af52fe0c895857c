#include "platform/core/json_file.h"

#include "platform/files/read_file.h"

#include <set>

namespace hf {

namespace {

// One open bracket: an array counts its elements, an object remembers its latest key and every
// key it has held.
struct Level {
    bool array = false;
    std::size_t index = 0;
    std::string key;
    std::set<std::string> keys;
};

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// Asked of the parser itself, so that it agrees exactly with what the parser refused.
bool overflows(std::string_view number) {
    try {
        const nlohmann::json parsed = nlohmann::json::parse(number.begin(), number.end());
        return !parsed.is_number();
    } catch (const nlohmann::json::out_of_range&) {
        return true;
    } catch (const nlohmann::json::exception&) {
    }
    return false;
}

std::string pathOf(const std::vector<Level>& levels) {
    std::string out;
    for (const Level& level : levels)
        out += "/" + (level.array ? std::to_string(level.index) : jsonPointerToken(level.key));
    return out.empty() ? "/" : out;
}

// A key as the parser reads it: escapes decoded, so that "a" and "\u0061" are the same key. One
// whose escapes the parser refuses is kept raw (the parser will say what is wrong).
std::string decodedKey(std::string raw) {
    if (raw.find('\\') == std::string::npos) return raw;
    try {
        return nlohmann::json::parse("\"" + raw + "\"").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return raw;
    }
}

// What an iterative scan of the text finds wrong before the parser runs, or where the parser's
// complaint lies. The text need not be valid JSON: whatever else is wrong is for the parser to say.
struct ScanFindings {
    std::optional<std::string> tooDeepAt;
    std::optional<std::string> overflowAt;   // "path: reason" of the first number past a double
    std::optional<std::string> duplicateAt;  // the path of the first key an object holds twice
    std::optional<std::string> duplicateKey; // that key, decoded
};

// One pass without recursion, so that nesting is refused before anything recurses over it; it
// also finds the first number that no double holds, which the parser reports without a place, and
// the first key given twice in one object, which the parser would take silently (the last wins).
ScanFindings scanText(std::string_view text, bool findOverflow) {
    ScanFindings found;
    std::vector<Level> levels;
    std::string lastString;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = ++i;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            lastString.assign(text.substr(start, std::min(i, text.size()) - start));
        } else if (c == '[' || c == '{') {
            if (levels.size() >= kMaxJsonDepth) {
                found.tooDeepAt = pathOf(levels);
                return found;
            }
            levels.push_back({c == '[', 0, {}, {}});
        } else if (c == ']' || c == '}') {
            if (!levels.empty()) levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().array) {
            ++levels.back().index;
        } else if (c == ':' && !levels.empty() && !levels.back().array) {
            Level& level = levels.back();
            level.key = decodedKey(lastString);
            if (!level.keys.insert(level.key).second && !found.duplicateAt) {
                found.duplicateAt = pathOf(levels);
                found.duplicateKey = level.key;
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i + 1 < text.size() && isNumberChar(text[i + 1])) ++i;
            const std::string_view number = text.substr(start, i + 1 - start);
            if (findOverflow && !found.overflowAt && overflows(number))
                found.overflowAt = pathOf(levels) + ": the number " +
                                   std::string(number.substr(0, 40)) + " is out of range";
        }
    }
    return found;
}

} // namespace

std::string jsonPointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::optional<nlohmann::json>
parseJsonText(std::string_view text, const std::string& shown, std::vector<std::string>& errors) {
    const ScanFindings found = scanText(text, false);
    if (found.tooDeepAt) {
        errors.push_back(shown + ": " + *found.tooDeepAt + ": nested deeper than " +
                         std::to_string(kMaxJsonDepth) + " levels");
        return std::nullopt;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(text.begin(), text.end());
        if (!found.duplicateAt) return document;
        errors.push_back(shown + ": " + *found.duplicateAt + ": the key " +
                         shortDump(nlohmann::json(*found.duplicateKey)) +
                         " is given twice in one object");
    } catch (const nlohmann::json::parse_error& e) {
        errors.push_back(shown + ": /: not valid JSON (syntax error at byte " +
                         std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::out_of_range& e) {
        const ScanFindings where = scanText(text, true);
        errors.push_back(shown + ": " + where.overflowAt.value_or(std::string("/: ") + e.what()));
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(shown + ": /: not valid JSON (" + e.what() + ")");
    }
    return std::nullopt;
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file,
                                           const std::string& shown,
                                           std::vector<std::string>& errors) {
    const files::ReadResult read = files::readRegularFile(file, kMaxJsonFileBytes);
    if (!read.ok()) {
        errors.push_back(shown + ": /: the file " + read.problem);
        return std::nullopt;
    }
    return parseJsonText(read.text, shown, errors);
}

bool isFiniteFloat(const nlohmann::json& value) {
    return value.is_number() && std::isfinite(static_cast<float>(value.get<double>()));
}

std::string shortDump(const nlohmann::json& value, std::size_t limit) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= limit) return text;
    // Cut on a character boundary so that the message stays valid UTF-8.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

bool readAssetName(const nlohmann::json& value,
                   const std::string& path,
                   std::string_view what,
                   std::optional<std::string>& name,
                   std::vector<std::string>& errors) {
    name.reset();
    if (value.is_null()) return true;
    if (!value.is_string()) {
        errors.push_back(path + ": wrong type: expected " + std::string(what) + " or null, got " +
                         shortDump(value));
        return false;
    }
    name = value.get<std::string>();
    return true;
}

} // namespace hf
