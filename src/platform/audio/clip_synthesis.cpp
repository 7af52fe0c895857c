/*
 * Renders a recipe by adding every copy of every layer into one buffer of doubles, then blending
 * the loop tail, scaling to the wanted peak and converting to float. Within a copy, each sample
 * runs from LayerSource through the filters, drive, tremolo and envelope before it is added. Each
 * layer has one random stream for its noise and another for its repeat jitter, both derived from
 * the recipe's seed, so the order and number of draws are part of the result. The JSON and file
 * entry points check the recipe first and return null if that fails.
 */
#include "platform/audio/clip_synthesis.h"

#include "platform/audio/detail/synth_dsp.h"
#include "platform/core/json_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace hf {

namespace {

using namespace synth;

// Every layer ends with at least this much fade, so a cut never clicks.
constexpr double kDeclick = 0.002;

// A filter cutoff moving from one frequency to another, exponentially, at `u` in 0..1.
double sweep(const FrequencySpan& span, double u) {
    // Equal ends skip the pow(). Otherwise equal steps of u multiply by equal ratios: from 100 to
    // 400, the halfway point is 200, not 250.
    if (span.from == span.to) return span.from;
    return span.from * std::pow(static_cast<double>(span.to) / span.from, u);
}

// Both t and length are in seconds and belong to one copy, not to the clip. The final factor falls
// to zero over the last 2 milliseconds whatever the shape.
double envelopeAt(const RecipeEnvelope& e, double t, double length) {
    double level = 1.0;
    switch (e.shape) {
    case RecipeEnvelope::Shape::Flat:
        // The flat shape also rises over 2 milliseconds, so that it does not start with a jump.
        level = std::min(1.0, t / kDeclick);
        break;
    case RecipeEnvelope::Shape::Adsr:
        // With attack 0.01, decay 0.1 and sustain 0.4, t = 0.06 is halfway through the decay and
        // gives 1 - 0.6 * 0.5 = 0.7. A stage of zero length fails its own comparison and is
        // skipped, so it is not divided by.
        if (t < e.attack)
            level = t / e.attack;
        else if (t < e.attack + e.decay)
            level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
        else
            level = e.sustain;
        // The release is counted back from the end and multiplies whatever level is current: with
        // length 1 and release 0.2 it begins at 0.8.
        if (e.release > 0) level *= std::clamp((length - t) / e.release, 0.0, 1.0);
        break;
    case RecipeEnvelope::Shape::Exponential:
        // One decay time after the attack, the level is down to 1/e, about 0.37.
        level = t < e.attack ? t / e.attack : std::exp(-(t - e.attack) / e.decay);
        break;
    }
    return level * std::clamp((length - t) / kDeclick, 0.0, 1.0);
}

FilterKind filterKind(RecipeFilter::Type type) {
    switch (type) {
    case RecipeFilter::Type::Highpass:
        return FilterKind::Highpass;
    case RecipeFilter::Type::Bandpass:
        return FilterKind::Bandpass;
    case RecipeFilter::Type::Lowpass:
        break;
    }
    return FilterKind::Lowpass;
}

// The raw signal of a layer: noise of some colour, or an oscillator.
class LayerSource {
public:
    // `count` samples long; a tone sweeps its frequency over them.
    LayerSource(const RecipeLayer& layer,
                double sampleRate,
                std::size_t count,
                double pitch,
                SynthRandom& random)
        : layer_(layer), rate_(sampleRate), random_(random),
          crackleDecay_(std::exp(-1.0 / (layer.grain * sampleRate))),
          frequency_(layer.frequency.from * pitch) {
        // Stepped per sample rather than recomputed: the sweep costs no pow() per sample.
        const double n = static_cast<double>(std::max<std::size_t>(count, 1));
        // The linear step is scaled by pitch because it is added to a frequency that already
        // carries it. The exponential ratio needs no pitch, as it would cancel out. A noise layer
        // has a span of 0 to 0, and the test on its start avoids dividing by zero.
        if (layer.linearSweep)
            frequencyAdd_ = (layer.frequency.to - layer.frequency.from) * pitch / n;
        else if (layer.frequency.from > 0)
            frequencyMul_ =
                std::pow(static_cast<double>(layer.frequency.to) / layer.frequency.from, 1.0 / n);
    }

    // Must be called once per sample and in order, because the noise filters, click level, phase
    // and sweep all advance with each call.
    double next(double t) {
        switch (layer_.source) {
        case RecipeLayer::Source::White:
            return random_.signedUnit();
        case RecipeLayer::Source::Pink: {
            // Three leaky integrators spread over the band: close to -3 dB per octave.
            const double w = random_.signedUnit();
            p0_ = 0.99765 * p0_ + w * 0.0990460;
            p1_ = 0.96300 * p1_ + w * 0.2965164;
            p2_ = 0.57000 * p2_ + w * 1.0526913;
            return (p0_ + p1_ + p2_ + w * 0.1848) * 0.3;
        }
        case RecipeLayer::Source::Brown:
            // Dividing by 1.02 makes the sum leak, so it cannot drift away: with draws no larger
            // than 1, the level settles within 1 before the final scaling.
            brown_ = (brown_ + 0.02 * random_.signedUnit()) / 1.02;
            return brown_ * 3.5;
        case RecipeLayer::Source::Crackle:
            // The chance of a click per sample is density / rate, so 40 per second at 44100 is
            // about 0.0009. A new click adds to what is left of earlier ones, with a random sign
            // and a size of 0.3 to 1.
            crackle_ *= crackleDecay_;
            if (random_.unit() < layer_.density / rate_) {
                const double amplitude = 0.3 + 0.7 * random_.unit();
                crackle_ += random_.unit() < 0.5 ? -amplitude : amplitude;
            }
            return crackle_;
        default:
            return tone(t);
        }
    }

private:
    double tone(double t) {
        // The frequency is taken before it is stepped, so the first sample gets the start of the
        // sweep. Vibrato changes only this local copy and does not build up in the sweep.
        double f = frequency_;
        frequency_ = frequency_ * frequencyMul_ + frequencyAdd_;
        if (layer_.vibrato.depth > 0)
            f *= 1.0 + layer_.vibrato.depth * std::sin(kTwoPi * layer_.vibrato.rate * t);
        // Pitch jitter and vibrato can push the frequency past the range the reader checked, so
        // the step is capped below half a cycle per sample. That also means a single subtraction
        // is enough to wrap the phase.
        const double step = std::min(f / rate_, 0.49);
        const double p = phase_;
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
        switch (layer_.source) {
        case RecipeLayer::Source::Square: {
            // The wave jumps up at phase 0 and down at 0.5. Each jump gets its own polyBlep
            // correction, which smooths it to reduce aliasing.
            double s = p < 0.5 ? 1.0 : -1.0;
            double half = p + 0.5;
            if (half >= 1.0) half -= 1.0;
            return s + polyBlep(p, step) - polyBlep(half, step);
        }
        case RecipeLayer::Source::Saw:
            return 2.0 * p - 1.0 - polyBlep(p, step);
        case RecipeLayer::Source::Triangle:
            // The triangle runs from 1 at phase 0 to -1 at 0.5 and back. It has corners but no
            // jumps, so it needs no such correction.
            return 4.0 * std::abs(p - 0.5) - 1.0;
        default:
            return std::sin(kTwoPi * p);
        }
    }

    // Held by reference, so the layer and the generator must outlive the source. The generator is
    // shared by all copies of a layer, and each copy carries on where the last one stopped.
    const RecipeLayer& layer_;
    double rate_;
    SynthRandom& random_;
    double crackleDecay_;
    double frequency_, frequencyMul_ = 1.0, frequencyAdd_ = 0.0;
    double phase_ = 0, brown_ = 0, crackle_ = 0, p0_ = 0, p1_ = 0, p2_ = 0;
};

// One copy of a layer (a layer with a repeat has several) added into `mix` at `first`.
void renderCopy(const RecipeLayer& layer,
                double rate,
                std::size_t first,
                std::size_t count,
                double gain,
                double pitch,
                SynthRandom& random,
                std::vector<double>& mix) {
    const double length = static_cast<double>(count) / rate;
    // The source and filters are new for each copy, so no phase or filter ringing carries over
    // from the one before.
    LayerSource source(layer, rate, count, pitch, random);
    std::vector<Filter> filters;
    for (const auto& f : layer.filters) filters.emplace_back(filterKind(f.type), f.poles, f.q);
    // Dividing by tanh(drive) keeps an input of 1 at 1: with drive 2, tanh(2) is about 0.964 and
    // is divided back out.
    const double drive = layer.drive > 0 ? std::tanh(static_cast<double>(layer.drive)) : 1.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Runs from 0 to just under 1 over the copy and places the cutoffs in their sweep. The
        // first tuning falls on sample 0, before any filter is used. Cutoffs of tones follow the
        // copy's pitch, so its timbre shifts along with it.
        const double u = t / length;
        // Cutoffs move slowly: retuning every 32 samples is plenty.
        if (i % 32 == 0)
            for (std::size_t k = 0; k < filters.size(); ++k)
                filters[k].tune(
                    sweep(layer.filters[k].frequency, u) * (layer.isTone() ? pitch : 1.0), rate);
        double x = source.next(t);
        for (auto& f : filters) x = f.process(x);
        if (layer.drive > 0) x = std::tanh(layer.drive * x) / drive;
        // Starts at full level and dips to 1 - depth in the middle of each cycle, so a depth of
        // 0.5 swings between 1 and 0.5.
        if (layer.tremolo.depth > 0)
            x *=
                1.0 - layer.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremolo.rate * t));
        // The envelope comes after filters and drive, so its closing fade also silences whatever
        // they still produce at the end.
        x *= envelopeAt(layer.envelope, t, length);
        mix[first + i] += x * gain;
    }
}

// The seed fills the upper 32 bits and the stream number is mixed in. The first draw then becomes
// the new seed, which keeps neighbouring seeds and streams from starting out alike.
std::uint64_t streamSeed(std::uint32_t seed, std::size_t stream) {
    SynthRandom mixer((static_cast<std::uint64_t>(seed) << 32) ^ (stream * 0x9E3779B97F4A7C15ull));
    return mixer.next();
}

} // namespace

std::shared_ptr<const AudioClip> synthesiseClip(std::string name, const ClipRecipe& recipe) {
    const double rate = recipe.sampleRate;
    const auto samples = static_cast<std::size_t>(std::llround(recipe.length * rate));
    const auto fade = static_cast<std::size_t>(std::llround(recipe.loopCrossfade * rate));
    // A looping clip renders past its end; that tail is blended into the start.
    std::vector<double> mix(samples + fade, 0.0);

    for (std::size_t l = 0; l < recipe.layers.size(); ++l) {
        const RecipeLayer& layer = recipe.layers[l];
        // Separate streams: the noise of one layer never shifts the jitter of another.
        SynthRandom noise(streamSeed(recipe.seed, 2 * l));
        SynthRandom jitter(streamSeed(recipe.seed, 2 * l + 1));
        for (int c = 0; c < layer.repeat.count; ++c) {
            double start = layer.start + c * layer.repeat.interval;
            // Each kind of jitter draws only when it is in use, so turning one on shifts the later
            // draws of this layer's jitter stream, though not its noise or other layers.
            if (layer.repeat.jitter > 0) start += layer.repeat.jitter * jitter.signedUnit();
            // A gainJitter of 0.3 only lowers a copy, to between 0.7 and 1 times the layer's gain.
            const double gain =
                layer.gain * (1.0 - layer.repeat.gainJitter *
                                        (layer.repeat.gainJitter > 0 ? jitter.unit() : 0.0));
            const double pitch =
                1.0 + (layer.repeat.pitchJitter > 0 ? layer.repeat.pitchJitter * jitter.signedUnit()
                                                    : 0.0);
            // Jitter can move a start below zero. It is clamped first, since a negative value does
            // not fit an unsigned index.
            const auto first = static_cast<std::size_t>(std::llround(std::max(0.0, start) * rate));
            // Goes on to the next copy instead of ending the loop, because jitter may bring a
            // later copy back inside the buffer.
            if (first >= mix.size()) continue;
            // Counts to the end of the buffer, crossfade tail included, so a layer without a
            // length of its own sounds on through the loop point.
            std::size_t count = mix.size() - first;
            if (layer.length)
                count =
                    std::min(count, static_cast<std::size_t>(std::llround(*layer.length * rate)));
            renderCopy(layer, rate, first, count, gain, pitch, noise, mix);
        }
    }

    for (std::size_t i = 0; i < fade; ++i) {
        // Sample 0 becomes the sample that follows the last one. The weights add up to 1, so a
        // tone in the same phase at both ends (a hum) keeps its level through the blend.
        const double a = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        // With a fade of 4 samples, a is 0.125 at the first one, which takes about 4% of the
        // clip's start and 96% of the tail. Without a fade the loop does not run and nothing is
        // divided by zero.
        const double in = std::sin(a * std::numbers::pi * 0.5);
        mix[i] = mix[i] * in * in + mix[samples + i] * (1.0 - in * in);
    }
    // The tail can go only after the blend has read it, and it must go before the peak is
    // measured, so that it does not affect the scale.
    mix.resize(samples);

    double peak = 0.0;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    // A mix peaking at 2.5 with gain 0.8 is scaled by 0.32. A silent mix gets 0, which avoids
    // dividing by zero.
    const double scale = peak > 1e-12 ? recipe.gain / peak : 0.0;
    std::vector<float> out(samples);
    for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<float>(mix[i] * scale);
    return std::make_shared<const AudioClip>(std::move(name), recipe.sampleRate, std::move(out));
}

std::shared_ptr<const AudioClip> synthesiseClip(std::string name,
                                                const nlohmann::json& recipe,
                                                const std::string& file,
                                                std::vector<std::string>& errors) {
    auto checked = readClipRecipe(recipe, file, errors);
    if (!checked) return nullptr;
    return synthesiseClip(std::move(name), *checked);
}

std::optional<ClipRecipe> readClipRecipeFile(const std::filesystem::path& file,
                                             std::vector<std::string>& errors) {
    // Error lines show just the file's name, without its directories.
    const std::string shown = file.filename().string();
    const std::optional<nlohmann::json> doc = readJsonFile(file, shown, errors);
    if (!doc) return std::nullopt;
    return readClipRecipe(*doc, shown, errors);
}

std::shared_ptr<const AudioClip> synthesiseClipFile(const std::filesystem::path& file,
                                                    std::vector<std::string>& errors) {
    auto recipe = readClipRecipeFile(file, errors);
    if (!recipe) return nullptr;
    // The stem drops the extension, so wind.json becomes the clip "wind".
    return synthesiseClip(file.stem().string(), *recipe);
}

} // namespace hf
