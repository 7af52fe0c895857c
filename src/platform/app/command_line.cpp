/*
 * Turns a list of arguments into option values, or into one error text for the first thing it
 * cannot accept. The parser walks the list once from left to right; options that take a value
 * fetch the next argument through two local helpers, and a failure sets the error and ends the
 * walk. Rules about combinations of options run after the walk, so they hold in whatever order the
 * options were given. The options filled in before a failure are still returned, so a caller has
 * to look at the error first. The disk is only asked what a path is; no file is opened or created.
 */
#include "platform/app/command_line.h"

#include "platform/core/time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace hf {

namespace {

// "1280x720" -> {1280, 720}; each side 64 to 16384 pixels.
bool parseSize(const std::string& text, glm::ivec2& out) {
    // For "1280x720" the x is at index 4: the first number must end exactly there and the second
    // exactly at the end of the text. So "x720", "1280x" and "1280x720x2" are all refused. `out`
    // is written only on success.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
    if (wError != std::errc() || wEnd != begin + x || hError != std::errc() || hEnd != end)
        return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    out = {w, h};
    return true;
}

// Ten thousand frames a second is far past any display; below that a run barely moves at all.
// Above the engine's cap a frame would silently run shorter than asked, so that is refused too.
constexpr double kMinFrameTime = 1e-4;
// The usage text and the --dt error spell this limit out as 1/3, so a change to the engine's cap
// needs those words changed too.
constexpr double kMaxFrameTime = Time::kMaxFrameTime;

// "" when `path` may name a file: anything but an existing directory.
std::string fileProblem(const std::string& option, const std::filesystem::path& path) {
    // With an error code is_directory does not throw. A path that does not exist, or cannot be
    // examined, counts as no directory and passes, which output files not yet written need.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return option + " needs a file, but \"" + path.string() + "\" is a directory";
    return {};
}

// Plain ASCII ranges do not depend on the locale and, unlike std::isalpha, are well defined for
// negative char values.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char toAsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The whole text has to be the number: from_chars stops at the first character it cannot use, and
// the comparison with `end` then refuses "12a". Empty text, leading spaces and a plus sign fail as
// well, and so does a value too large for T. `out` may already hold the 12 of "12a" when this
// returns false, so callers must not use it then.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string usage() {
    // Defaults and ranges are written by hand here, so a change to CommandLine's initial values or
    // to the checks in the parser has to be repeated in this text.
    return "usage: hollowfield [options]\n"
           "  --headless          run without window or sound card\n"
           "  --fullscreen        open full screen (F11 or Alt+Enter toggles)\n"
           "  --windowed          open in a window (the default)\n"
           "  --size WxH          the window's size, or the screen's headless (default 1280x720)\n"
           "  --vsync             wait for the display's refresh (default: off)\n"
           "  --max-fps N         at most N frames a second in a window, 0 to 1000, 0 for no cap\n"
           "                      (default: the game's frame-rate target; headless: unpaced)\n"
           "  --mouse-look        while the cursor is hidden, the mouse looks around and a click\n"
           "                      is E (the default; given, it wins over the settings)\n"
           "  --no-mouse-look     the mouse is only the pointer, whatever the settings say\n"
           "  --mute              no sound device (sounds still keep their time)\n"
           "  --no-nav-cache      build navigation meshes afresh; read and write no cached one\n"
           "  --screenshot FILE   save the last frame shown as a PNG (with --frames N: frame N)\n"
           "  --scene NAME        start in the scene of that name (default: the main menu)\n"
           "  --frames N          run N frames, then write the dump and quit\n"
           "  --dt SECONDS        fixed frame time, 0.0001 to 1/3 (default: headless 1/60, "
           "windowed the real time)\n"
           "  --input FILE        scripted input, one command a line (see README)\n"
           "  --record FILE       write the input the game took and its frame times as an input\n"
           "                      file that --input replays exactly\n"
           "  --lang CODE         system language as a two-letter code (en, ru, de, ...)\n"
           "  --seed N            seed of the random numbers (default 1)\n"
           "  --dump FILE         write the state after the last frame as JSON\n"
           "  --dump-every K      make --dump a JSON-lines trace: a state every K frames\n"
           "  --hash              print a hash of the game state after the last frame\n"
           "  --assets DIR        the assets folder (default: the source tree's assets/)\n"
           "  --prefs FILE        the preferences file (default: "
           "~/.config/hollowfield/prefs.json)\n"
           "  --ads off|local     adverts: none (the default), or a stand-in for a phone's "
           "advertising\n"
           "                      service inside the game (needs a window)\n"
           "  --ads-game-id DIGITS  the seven-digit game identifier for --ads local "
           "(default: the build's)\n"
           "  --check-scenes      validate every scene file and exit (status 2 on errors)\n"
           "  --format-scenes     rewrite the scene and piece files in their one written form\n"
           "  --help              this text\n";
}

// `args` must not include the program's own name, since an argument that matches no option is an
// error. A repeated option with a value overwrites the earlier one.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // An option where the value should be means the value was left out.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            // Only a double dash counts as an option, so "--frames -1" gets through here and is
            // refused by the range check with its own message.
            if (args[i + 1].rfind("--", 0) == 0) {
                result.error = a + " needs a value, got the option \"" + args[i + 1] + "\"";
                return false;
            }
            // The increment also steps the loop past the value, so it is not read as an option on
            // the next turn.
            out = args[++i];
            return true;
        };
        auto file = [&](std::optional<std::filesystem::path>& out) {
            if (!value(v)) return false;
            // Assigning the error directly loses nothing: any earlier problem has already ended
            // the loop, so it is still empty here.
            result.error = fileProblem(a, v);
            if (!result.error.empty()) return false;
            out = v;
            return true;
        };
        // The loop is the innermost thing a break can leave, so each break in this chain ends the
        // parsing. --help does not: a bad option after it still produces an error.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--check-scenes")
            o.checkScenes = true;
        else if (a == "--format-scenes")
            o.formatScenes = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene") {
            if (!value(v)) break;
            o.scene = v;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) break;
            // "2.5" fails because the integer parse stops at the point; 0 and -5 parse, then fail
            // the lower limit.
            if (!parseNumber(v, n) || n < 1) {
                result.error = "--frames needs a whole number of at least 1, got \"" + v + "\"";
                break;
            }
            o.frames = n;
        } else if (a == "--dt") {
            if (!value(v)) break;
            double dt = 0;
            // from_chars accepts "nan" and "inf" for a double. NaN compares false with both
            // limits, so without isfinite it would pass as a frame time.
            if (!parseNumber(v, dt) || !std::isfinite(dt) || dt < kMinFrameTime ||
                dt > kMaxFrameTime) {
                result.error =
                    "--dt needs seconds from 0.0001 to 1/3 (no frame is longer), got \"" + v + "\"";
                break;
            }
            o.dt = dt;
            // dt holds 1/60 even when the option is absent, so this flag is the only way to tell a
            // given 1/60 from the default.
            o.fixedDt = true;
        } else if (a == "--input") {
            if (!file(o.input)) break;
        } else if (a == "--record") {
            if (!file(o.record)) break;
        } else if (a == "--hash") {
            o.hash = true;
        } else if (a == "--max-fps") {
            if (!value(v)) break;
            int fps = 0;
            // 0 is a valid answer meaning no cap; the optional keeps it apart from the option not
            // being given. The message quotes at most 80 characters of the value.
            if (!parseNumber(v, fps) || fps < 0 || fps > kMaxFramesPerSecondCap) {
                result.error = "--max-fps needs a whole number of frames a second from 0 (no cap) "
                               "to " +
                               std::to_string(kMaxFramesPerSecondCap) + ", got \"" +
                               v.substr(0, 80) + "\"";
                break;
            }
            o.maxFps = fps;
        } else if (a == "--lang") {
            if (!value(v)) break;
            // The size counts bytes, so one two-byte UTF-8 letter gets past it and is stopped by
            // the letter test. "EN" becomes "en", "eng" and "e1" are refused, and a pair of
            // letters that names no language is accepted here.
            if (v.size() != 2 || !std::all_of(v.begin(), v.end(), isAsciiLetter)) {
                result.error = "--lang needs a two-letter language code like en, got \"" + v + "\"";
                break;
            }
            std::transform(v.begin(), v.end(), v.begin(), toAsciiLower);
            o.language = v;
        } else if (a == "--seed") {
            if (!value(v)) break;
            // The range comes from the unsigned 32-bit type of the seed: from_chars takes no minus
            // sign for it, and 4294967296 is reported as out of range.
            if (!parseNumber(v, o.seed)) {
                result.error =
                    "--seed needs a whole number from 0 to 4294967295, got \"" + v + "\"";
                break;
            }
        } else if (a == "--dump") {
            if (!file(o.dump)) break;
        } else if (a == "--dump-every") {
            if (!value(v)) break;
            // 0 is refused because it is the stored value for "not given", which the check after
            // the loop relies on.
            if (!parseNumber(v, o.dumpEvery) || o.dumpEvery < 1) {
                result.error = "--dump-every needs a whole number of at least 1, got \"" + v + "\"";
                break;
            }
        } else if (a == "--assets") {
            if (!value(v)) break;
            std::error_code ec;
            // Only something that exists and is not a folder is refused; a missing folder passes.
            if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec)) {
                result.error = "--assets needs a folder, but \"" + v + "\" is not one";
                break;
            }
            o.assets = v;
        } else if (a == "--prefs") {
            if (!file(o.prefs)) break;
        } else if (a == "--ads") {
            if (!value(v)) break;
            if (v == "off") {
                o.ads = AdsChoice::Off;
            } else if (v == "local") {
                o.ads = AdsChoice::Local;
            } else {
                result.error = "--ads needs off or local, got \"" + v.substr(0, 80) + "\"";
                break;
            }
        } else if (a == "--ads-game-id") {
            if (!value(v)) break;
            // Whether --ads local goes with it is checked after the loop, as that option may come
            // later.
            o.adsGameId = v;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
        } else if (a == "--size") {
            if (!value(v)) break;
            if (!parseSize(v, o.windowSize)) {
                result.error = "--size needs WIDTHxHEIGHT in pixels, each 64 to 16384, like "
                               "1280x720, got \"" +
                               v + "\"";
                break;
            }
        } else if (a == "--vsync") {
            o.vsync = true;
        } else if (a == "--mouse-look") {
            o.mouseLook = true;
        } else if (a == "--no-mouse-look") {
            o.mouseLook = false;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--no-nav-cache") {
            o.noNavCache = true;
        } else if (a == "--screenshot") {
            if (!file(o.screenshot)) break;
        } else {
            // Options are compared whole, so "--size=1280x720" ends up here, as does a stray word
            // without dashes.
            result.error = "unknown option \"" + a + "\"";
            break;
        }
    }
    // Each check below runs only while the error is empty, so the first conflict is the one
    // reported: --headless with both --screenshot and --ads local names just the screenshot.
    if (result.error.empty() && o.headless && o.screenshot)
        result.error = "--screenshot needs a window; a --headless run draws nothing";
    if (result.error.empty() && o.headless && o.ads == AdsChoice::Local)
        result.error = "--ads local needs a window; a --headless run has no screen to show an "
                       "advert on";
    if (result.error.empty() && o.dumpEvery > 0 && !o.dump)
        result.error = "--dump-every needs --dump FILE: without it there is no trace to write";
    if (result.error.empty() && o.record && o.ads == AdsChoice::Local)
        result.error = "--record cannot be used with --ads local: adverts come and go on real "
                       "time, which a replay cannot repeat";
    // The last --ads decides: "--ads local --ads off" with a game identifier is refused.
    if (result.error.empty() && o.adsGameId && o.ads != AdsChoice::Local)
        result.error = "--ads-game-id is for --ads local; without it there are no adverts";
    return result;
}

} // namespace hf
