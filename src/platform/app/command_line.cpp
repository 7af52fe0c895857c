#include "platform/app/command_line.h"

#include <charconv>
#include <cmath>

namespace hf {

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string usage() {
    return "usage: hollowfield [options]\n"
           "  --headless          run without window or sound card\n"
           "  --scene NAME        start in the scene of that name (default: the main menu)\n"
           "  --frames N          run N frames, then write the dump and quit\n"
           "  --dt SECONDS        fixed frame time of a headless run (default 1/60)\n"
           "  --input FILE        scripted input, one command a line (see README)\n"
           "  --lang CODE         system language as a two-letter code (en, ru, de, ...)\n"
           "  --seed N            seed of the random numbers (default 1)\n"
           "  --dump FILE         write the state after the last frame as JSON\n"
           "  --dump-every K      make --dump a JSON-lines trace: a state every K frames\n"
           "  --assets DIR        the assets folder (default: the source tree's assets/)\n"
           "  --prefs FILE        the preferences file (default: "
           "~/.config/hollowfield/prefs.json)\n"
           "  --check-scenes      validate every scene file and exit (status 2 on errors)\n"
           "  --help              this text\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--check-scenes")
            o.checkScenes = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene") {
            if (!value(v)) break;
            o.scene = v;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) break;
            if (!parseNumber(v, n) || n < 1) {
                result.error = "--frames needs a whole number of at least 1, got \"" + v + "\"";
                break;
            }
            o.frames = n;
        } else if (a == "--dt") {
            if (!value(v)) break;
            double dt = 0;
            if (!parseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1) {
                result.error = "--dt needs seconds in (0, 1], got \"" + v + "\"";
                break;
            }
            o.dt = dt;
        } else if (a == "--input") {
            if (!value(v)) break;
            o.input = v;
        } else if (a == "--lang") {
            if (!value(v)) break;
            o.language = v;
        } else if (a == "--seed") {
            if (!value(v)) break;
            if (!parseNumber(v, o.seed)) {
                result.error =
                    "--seed needs a whole number from 0 to 4294967295, got \"" + v + "\"";
                break;
            }
        } else if (a == "--dump") {
            if (!value(v)) break;
            o.dump = v;
        } else if (a == "--dump-every") {
            if (!value(v)) break;
            if (!parseNumber(v, o.dumpEvery) || o.dumpEvery < 1) {
                result.error = "--dump-every needs a whole number of at least 1, got \"" + v + "\"";
                break;
            }
        } else if (a == "--assets") {
            if (!value(v)) break;
            o.assets = v;
        } else if (a == "--prefs") {
            if (!value(v)) break;
            o.prefs = v;
        } else {
            result.error = "unknown option \"" + a + "\"";
            break;
        }
    }
    return result;
}

} // namespace hf
