// A sound recipe, read and checked: what clip synthesis renders. A recipe is a small JSON file:
//
//   {"length": 0.25, "seed": 7, "gain": 0.8,
//    "sampleRate": 44100, "loopCrossfade": 0.1,
//    "layers": [
//      {"noise": "brown", "start": 0, "length": 0.2, "gain": 1,
//       "envelope": {"shape": "exponential", "attack": 0.004, "decay": 0.05},
//       "filters": [{"type": "lowpass", "frequency": 900, "q": 0.7},
//                   {"type": "highpass", "frequency": 60, "poles": 1}]},
//      {"tone": "saw", "frequency": [60, 90], "sweep": "linear",
//       "vibrato": {"rate": 5, "depth": 0.03}, "tremolo": {"rate": 9, "depth": 0.5},
//       "envelope": {"shape": "adsr", "attack": 0.01, "decay": 0.1, "sustain": 0.4,
//                    "release": 0.2},
//       "drive": 2,
//       "repeat": {"count": 3, "interval": 0.1, "jitter": 0.01, "gainJitter": 0.3,
//                  "pitchJitter": 0.05}}]}
//
// Noise is "white", "pink", "brown" or "crackle" (random clicks, "density" per second, each
// dying away over "grain" seconds). Tones are "sine", "square", "saw" or "triangle"; a frequency
// (or filter cutoff) given as [from, to] sweeps over the layer, exponentially unless "sweep" is
// "linear". Filters are biquads ("lowpass", "highpass", "bandpass"), or one-pole with "poles": 1.
// The mix is scaled so that its peak is "gain". "loopCrossfade" blends the end into the start so
// the clip loops without a seam. The seed fixes every random draw: one recipe, one clip.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hf {

struct FrequencySpan {
    float from = 0;
    float to = 0;
};

struct RecipeFilter {
    enum class Type { Lowpass, Highpass, Bandpass };
    Type type = Type::Lowpass;
    FrequencySpan frequency;
    float q = 0.7071f;
    int poles = 2;
};

struct RecipeEnvelope {
    enum class Shape { Flat, Adsr, Exponential };
    Shape shape = Shape::Flat;
    float attack = 0;
    float decay = 0; // ADSR: seconds to reach sustain; exponential: time constant
    float sustain = 1;
    float release = 0;
};

struct RecipeModulation {
    float rate = 0;
    float depth = 0;
};

struct RecipeRepeat {
    int count = 1;
    float interval = 0;
    float jitter = 0;
    float gainJitter = 0;
    float pitchJitter = 0;
};

struct RecipeLayer {
    enum class Source { White, Pink, Brown, Crackle, Sine, Square, Saw, Triangle };
    Source source = Source::White;
    FrequencySpan frequency;
    bool linearSweep = false;
    RecipeModulation vibrato;
    RecipeModulation tremolo;
    float density = 40;
    float grain = 0.0008f;
    float start = 0;
    std::optional<float> length; // to the end of the clip when absent
    float gain = 1;
    float drive = 0;
    RecipeEnvelope envelope;
    std::vector<RecipeFilter> filters;
    RecipeRepeat repeat;

    bool isTone() const { return source >= Source::Sine; }
};

struct ClipRecipe {
    float length = 0;
    std::uint32_t seed = 0;
    float gain = 1;
    int sampleRate = 44100;
    float loopCrossfade = 0;
    std::vector<RecipeLayer> layers;
};

// The recipe, or nothing with "file: /json/path: reason" lines appended to `errors`.
std::optional<ClipRecipe> readClipRecipe(const nlohmann::json& recipe,
                                         const std::string& file,
                                         std::vector<std::string>& errors);

} // namespace hf
