/*
 * Turns parsed JSON into a ClipRecipe whose values are within the ranges that synthesis relies on.
 * Reading goes top down: recipe() takes the clip-wide values, then calls layer() for each entry,
 * which calls the readers for envelopes, filters, modulation and repeats. A mistake is reported
 * under its JSON path and reading mostly carries on with a default, so one pass can list several
 * mistakes. The clip's length and sample rate must be read before its layers, because those are
 * checked against both. readClipRecipe() hands the result out only if the reader has not failed.
 */
#include "platform/audio/detail/clip_recipe.h"

#include "platform/core/json_file.h"
#include "platform/core/recipe_reader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>

namespace hf {

namespace {

using nlohmann::json;

// In seconds. It bounds the clip's length and also the times inside it, such as starts, envelope
// stages and repeat intervals.
constexpr float kMaxLength = 60.0f;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string numberText(float v) {
    // Whole values print without a fraction, so 60.0f becomes "60" where the JSON dump would give
    // "60.0". The magnitude limit keeps the cast to long long within range.
    if (v == std::floor(v) && std::abs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    return json(v).dump();
}

std::string rangeWording(float min, float max) {
    return "expected a number from " + numberText(min) + " to " + numberText(max);
}

// A sound recipe's own parts, read with the checks every recipe shares.
class ClipReader : public RecipeReader {
public:
    ClipReader(const std::string& file, std::vector<std::string>& errors)
        : RecipeReader(file, errors, rangeWording) {}

    // A frequency in hertz, or [from, to] for a sweep; below half the sample rate.
    FrequencySpan frequency(const json& v, const std::string& path, int sampleRate) {
        // The ceiling follows the clip's own rate: 44100 gives 22050, and 8000 gives 4000.
        const float nyquist = static_cast<float>(sampleRate) * 0.5f;
        if (v.is_array()) {
            if (v.size() != 2) {
                error(path, "a sweep is [from, to], got " + shortDump(v));
                return {};
            }
            // The floor of 1 Hz matters as much as the ceiling, because an exponential sweep
            // divides by the starting frequency.
            return {numberAt(v[0], path + "/0", 1.0f, nyquist),
                    numberAt(v[1], path + "/1", 1.0f, nyquist)};
        }
        // A plain number becomes a span with equal ends, so later code handles fixed and sweeping
        // frequencies alike.
        float f = numberAt(v, path, 1.0f, nyquist);
        return {f, f};
    }

    // The caller picks maxDepth by use. Vibrato passes 0.9, so its factor 1 + depth * sin stays at
    // or above about 0.1 and the frequency cannot reach zero or turn negative. Tremolo passes 1,
    // which lets the level dip to silence. A depth left at 0 switches the effect off in the
    // renderer.
    RecipeModulation modulation(const json& v, const std::string& path, float maxDepth) {
        RecipeModulation m;
        if (!v.is_object()) {
            error(path, "expected {\"rate\": hertz, \"depth\": amount}, got " + shortDump(v));
            return m;
        }
        onlyKeys(v, path, {"rate", "depth"});
        m.rate = number(v, path, "rate", 0.0f, 1000.0f, 0.0f);
        m.depth = number(v, path, "depth", 0.0f, maxDepth, 0.0f);
        return m;
    }

    RecipeEnvelope envelope(const json& v, const std::string& path) {
        RecipeEnvelope e;
        if (!v.is_object()) {
            error(path, "expected an envelope object, got " + shortDump(v));
            return e;
        }
        // The shape is settled first because it decides which other keys are allowed. Without one
        // there is nothing to check them against, so reading stops here.
        auto shape = v.find("shape");
        if (shape == v.end() || !shape->is_string()) {
            error(path + "/shape", "an envelope needs a shape: \"adsr\" or \"exponential\"");
            return e;
        }
        const std::string s = shape->get<std::string>();
        if (s == "adsr") {
            // With only a shape given, the defaults produce a steady full level: no attack, no
            // decay, sustain 1 and no release.
            onlyKeys(v, path, {"shape", "attack", "decay", "sustain", "release"});
            e.shape = RecipeEnvelope::Shape::Adsr;
            e.attack = number(v, path, "attack", 0.0f, kMaxLength, 0.0f);
            e.decay = number(v, path, "decay", 0.0f, kMaxLength, 0.0f);
            e.sustain = number(v, path, "sustain", 0.0f, 1.0f, 1.0f);
            e.release = number(v, path, "release", 0.0f, kMaxLength, 0.0f);
        } else if (s == "exponential") {
            // Sustain and release are not accepted here, since this shape just keeps falling after
            // its attack.
            onlyKeys(v, path, {"shape", "attack", "decay"});
            e.shape = RecipeEnvelope::Shape::Exponential;
            e.attack = number(v, path, "attack", 0.0f, kMaxLength, 0.0f);
            // The decay has no usable default: the envelope divides by it, and the struct starts
            // it at 0. It must therefore be present and at least 0.0001 seconds.
            if (!v.contains("decay"))
                error(path + "/decay", "an exponential envelope needs a decay time constant");
            else
                e.decay = number(v, path, "decay", 0.0001f, kMaxLength, 0.1f);
        } else {
            error(path + "/shape",
                  "unknown envelope shape " + inQuotes(s) + " (\"adsr\" or \"exponential\")");
        }
        return e;
    }

    // A bad type does not end the read, so mistakes in the frequency, q or poles of the same
    // filter are reported along with it.
    RecipeFilter filter(const json& v, const std::string& path, int sampleRate) {
        RecipeFilter f;
        if (!v.is_object()) {
            error(path, "expected a filter object, got " + shortDump(v));
            return f;
        }
        onlyKeys(v, path, {"type", "frequency", "q", "poles"});
        auto type = v.find("type");
        if (type == v.end() || !type->is_string()) {
            error(path + "/type", "a filter needs a type: \"lowpass\", \"highpass\" or "
                                  "\"bandpass\"");
        } else if (*type == "lowpass") {
            f.type = RecipeFilter::Type::Lowpass;
        } else if (*type == "highpass") {
            f.type = RecipeFilter::Type::Highpass;
        } else if (*type == "bandpass") {
            f.type = RecipeFilter::Type::Bandpass;
        } else {
            error(path + "/type", "unknown filter type " + shortDump(*type) +
                                      " (\"lowpass\", \"highpass\" or \"bandpass\")");
        }
        // Presence is tested before indexing, because operator[] on a const json object requires
        // the key to exist.
        if (!v.contains("frequency"))
            error(path + "/frequency", "a filter needs a frequency");
        else
            f.frequency = frequency(v["frequency"], path + "/frequency", sampleRate);
        // The struct's own q serves as the default, which keeps that value in one place.
        f.q = number(v, path, "q", 0.1f, 50.0f, f.q);
        if (auto poles = v.find("poles"); poles != v.end()) {
            // The integer test comes first, so strings and fractions never reach the conversion,
            // and 1.0 is refused because JSON parsing makes it a float.
            if (!poles->is_number_integer() || (*poles != 1 && *poles != 2))
                error(path + "/poles", "expected 1 or 2, got " + shortDump(*poles));
            else
                f.poles = poles->get<int>();
            // This sits inside the "poles" branch because the default of 2 already suits a
            // band-pass; only an explicit 1 can clash.
            if (f.poles == 1 && f.type == RecipeFilter::Type::Bandpass)
                error(path + "/poles", "a band-pass filter has two poles");
        }
        return f;
    }

    // A repeat object must state its count, whereas a layer without the object keeps the struct's
    // single copy.
    RecipeRepeat repeat(const json& v, const std::string& path) {
        RecipeRepeat r;
        if (!v.is_object()) {
            error(path, "expected a repeat object, got " + shortDump(v));
            return r;
        }
        onlyKeys(v, path, {"count", "interval", "jitter", "gainJitter", "pitchJitter"});
        auto count = v.find("count");
        // The tests run in order, so the range is compared only once the value is known to be an
        // integer. The limit of 256 also bounds the work, as each copy is rendered separately.
        if (count == v.end() || !count->is_number_integer() || *count < 1 || *count > 256)
            error(path + "/count", "expected a whole number from 1 to 256");
        else
            r.count = count->get<int>();
        r.interval = number(v, path, "interval", 0.0f, kMaxLength, 0.0f);
        r.jitter = number(v, path, "jitter", 0.0f, kMaxLength, 0.0f);
        // A gain jitter of at most 1 can take a copy down to silence but not flip its sign.
        r.gainJitter = number(v, path, "gainJitter", 0.0f, 1.0f, 0.0f);
        // Stopping at 0.9 keeps the pitch factor positive: a draw of -1 gives 1 - 0.9 = 0.1.
        r.pitchJitter = number(v, path, "pitchJitter", 0.0f, 0.9f, 0.0f);
        return r;
    }

    // Here clip is the recipe still being filled. Its sampleRate and length must already be set;
    // its layers are not looked at.
    RecipeLayer layer(const json& v, const std::string& path, const ClipRecipe& clip) {
        RecipeLayer l;
        if (!v.is_object()) {
            error(path, "a layer must be a JSON object, got " + shortDump(v));
            return l;
        }
        const bool noise = v.contains("noise");
        const bool tone = v.contains("tone");
        // The two flags are equal when both keys are present and also when neither is, so one test
        // catches both mistakes and the message tells them apart.
        if (noise == tone) {
            error(path, noise ? "a layer is noise or a tone, not both"
                              : "a layer needs \"noise\" or \"tone\"");
            return l;
        }
        if (noise) {
            onlyKeys(v, path,
                     {"noise", "density", "grain", "start", "length", "gain", "drive", "envelope",
                      "filters", "repeat", "tremolo"});
            // Comparing the json value directly is fine for non-strings too: a number or object
            // equals none of the names and ends in the error branch.
            const json& kind = v["noise"];
            if (kind == "white")
                l.source = RecipeLayer::Source::White;
            else if (kind == "pink")
                l.source = RecipeLayer::Source::Pink;
            else if (kind == "brown")
                l.source = RecipeLayer::Source::Brown;
            else if (kind == "crackle")
                l.source = RecipeLayer::Source::Crackle;
            else
                error(path + "/noise", "unknown noise " + shortDump(kind) +
                                           " (\"white\", \"pink\", \"brown\" or \"crackle\")");
            // Both keys are in the list of known noise keys, so using them with another noise
            // needs this separate check.
            if (l.source != RecipeLayer::Source::Crackle) {
                if (v.contains("density")) error(path + "/density", "only crackle has a density");
                if (v.contains("grain")) error(path + "/grain", "only crackle has a grain");
            }
            l.density = number(v, path, "density", 0.1f, 20000.0f, l.density);
            // The grain has to stay above zero, because LayerSource divides by it when working out
            // the decay of a click.
            l.grain = number(v, path, "grain", 0.00002f, 1.0f, l.grain);
        } else {
            // Density and grain are missing from this list, and the noise list has no frequency,
            // sweep or vibrato, so a key of the wrong family is reported as unknown.
            onlyKeys(v, path,
                     {"tone", "frequency", "sweep", "vibrato", "start", "length", "gain", "drive",
                      "envelope", "filters", "repeat", "tremolo"});
            const json& kind = v["tone"];
            if (kind == "sine")
                l.source = RecipeLayer::Source::Sine;
            else if (kind == "square")
                l.source = RecipeLayer::Source::Square;
            else if (kind == "saw")
                l.source = RecipeLayer::Source::Saw;
            else if (kind == "triangle")
                l.source = RecipeLayer::Source::Triangle;
            else
                error(path + "/tone", "unknown tone " + shortDump(kind) +
                                          " (\"sine\", \"square\", \"saw\" or \"triangle\")");
            if (!v.contains("frequency"))
                error(path + "/frequency", "a tone needs a frequency");
            else
                l.frequency = frequency(v["frequency"], path + "/frequency", clip.sampleRate);
            // Naming "exponential" is accepted but changes nothing, since linearSweep is already
            // false.
            if (auto sweep = v.find("sweep"); sweep != v.end()) {
                if (*sweep == "linear")
                    l.linearSweep = true;
                else if (*sweep != "exponential")
                    error(path + "/sweep",
                          "expected \"linear\" or \"exponential\", got " + shortDump(*sweep));
            }
            if (auto vib = v.find("vibrato"); vib != v.end())
                l.vibrato = modulation(*vib, path + "/vibrato", 0.9f);
        }
        l.start = number(v, path, "start", 0.0f, kMaxLength, 0.0f);
        // A start equal to the length is refused as well: a layer at 0.25 in a clip of 0.25
        // seconds would have no samples before the end. The test for a positive length avoids a
        // second, misleading error when the clip's length was missing and is still 0.
        if (l.start >= clip.length && clip.length > 0)
            error(path + "/start",
                  "the layer starts after the clip ends (" + numberText(clip.length) + " s)");
        // Read only when present, so that an absent length stays empty and means "to the end"
        // instead of becoming the default of 1 second.
        if (v.contains("length")) l.length = number(v, path, "length", 0.001f, kMaxLength, 1.0f);
        // Layer gains are relative to one another, because the finished mix is scaled to the
        // recipe's gain. Values above 1 therefore do not overload the clip.
        l.gain = number(v, path, "gain", 0.0f, 16.0f, 1.0f);
        l.drive = number(v, path, "drive", 0.0f, 100.0f, 0.0f);
        if (auto env = v.find("envelope"); env != v.end())
            l.envelope = envelope(*env, path + "/envelope");
        if (auto trem = v.find("tremolo"); trem != v.end())
            l.tremolo = modulation(*trem, path + "/tremolo", 1.0f);
        if (auto filters = v.find("filters"); filters != v.end()) {
            if (!filters->is_array()) {
                error(path + "/filters",
                      "expected an array of filters, got " + shortDump(*filters));
            } else {
                // The order of the array is kept, as the signal passes through the filters in that
                // order. The index goes into the path, giving for example /layers/0/filters/1.
                for (std::size_t i = 0; i < filters->size(); ++i)
                    l.filters.push_back(filter(
                        (*filters)[i], path + "/filters/" + std::to_string(i), clip.sampleRate));
            }
        }
        if (auto rep = v.find("repeat"); rep != v.end()) l.repeat = repeat(*rep, path + "/repeat");
        return l;
    }

    // Errors in the clip-wide values do not stop the layers from being checked; only a document
    // that is not an object, or unusable layers, ends the read early.
    ClipRecipe recipe(const json& doc) {
        ClipRecipe r;
        if (!doc.is_object()) {
            error("", "a sound recipe must be a JSON object");
            return r;
        }
        onlyKeys(doc, "", {"length", "seed", "gain", "sampleRate", "loopCrossfade", "layers"});
        if (!doc.contains("length"))
            error("/length", "the recipe needs a length in seconds");
        else
            r.length = number(doc, "", "length", 0.001f, kMaxLength, 1.0f);
        // The upper bound is compared as json values before the conversion, so a seed such as
        // 4294967296 is reported instead of wrapping round to 0.
        auto seed = doc.find("seed");
        if (seed == doc.end() || !seed->is_number_integer() || *seed < 0 ||
            *seed > json(UINT32_MAX))
            error("/seed", "the recipe needs a fixed seed (a whole number from 0 to 4294967295)");
        else
            r.seed = seed->get<std::uint32_t>();
        r.gain = number(doc, "", "gain", 0.0f, 1.0f, 1.0f);
        if (auto rate = doc.find("sampleRate"); rate != doc.end()) {
            // Both ends are allowed. Together with the longest length, the top rate gives 60 *
            // 96000 = 5760000 samples.
            if (!rate->is_number_integer() || *rate < 8000 || *rate > 96000)
                error("/sampleRate", "expected a whole number of hertz from 8000 to 96000, got " +
                                         shortDump(*rate));
            else
                r.sampleRate = rate->get<int>();
        }
        r.loopCrossfade = number(doc, "", "loopCrossfade", 0.0f, kMaxLength, 0.0f);
        // A clip of 2 seconds may fade over 1 second at most. This also keeps the blended region
        // inside the clip, which the renderer counts on when it writes the blend over the first
        // samples.
        if (r.loopCrossfade > 0 && r.loopCrossfade > r.length * 0.5f)
            error("/loopCrossfade", "the crossfade can be at most half the clip's length");
        auto layers = doc.find("layers");
        if (layers == doc.end() || !layers->is_array() || layers->empty()) {
            error("/layers", "the recipe needs a non-empty array of layers");
            return r;
        }
        // The partly built recipe is passed along for its rate and length. Each layer is finished
        // before it is appended, so growing the vector does not disturb the read.
        for (std::size_t i = 0; i < layers->size(); ++i)
            r.layers.push_back(layer((*layers)[i], "/layers/" + std::to_string(i), r));
        return r;
    }
};

} // namespace

std::optional<ClipRecipe> readClipRecipe(const nlohmann::json& recipe,
                                         const std::string& file,
                                         std::vector<std::string>& errors) {
    ClipReader reader(file, errors);
    ClipRecipe r = reader.recipe(recipe);
    // A failed read yields nothing, so the defaults put in after an error are never rendered.
    if (reader.failed()) return std::nullopt;
    return r;
}

} // namespace hf
