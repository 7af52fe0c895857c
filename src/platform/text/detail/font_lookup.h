// FontLookup: asks fontconfig which installed file holds a font family. Used only by the font
// library while it opens its faces; fontconfig's own configuration object is kept for the
// lookup's lifetime and released after, so nothing of it outlives start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hf {

struct FontMatch {
    std::string file;
    int faceIndex = 0;
    std::string family;           // the matched face's first family name
    bool familyMatches = false;   // one of its family names is the one asked for
    bool languageMatches = false; // it covers the language asked for
};

class FontLookup {
public:
    FontLookup();
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    bool available() const { return config_ != nullptr; }
    // fontconfig's best match for the family (and language, when not empty); nothing when
    // fontconfig is unavailable or matches no file at all.
    std::optional<FontMatch> match(std::string_view family, std::string_view language) const;

private:
    void* config_ = nullptr; // FcConfig, kept opaque so fontconfig stays out of headers
};

} // namespace hf
