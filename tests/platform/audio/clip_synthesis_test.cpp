/*
 * Renders JSON sound recipes into clips and checks the samples, the error messages and the folder
 * library built on the same recipes. The synthesis tests hand synthesiseClip a parsed recipe and a
 * list that collects errors. The library tests write recipe files to a scratch folder, name a
 * missing folder or open the shipped sounds, then compare names, problems and log. The helpers
 * peak, brightness and attack each reduce a clip to one number, so shipped sounds are judged by
 * ranges and ratios and can be retuned without storing reference samples here.
 */
#include "platform/audio/audio_library.h"
#include "platform/audio/clip_synthesis.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace hf {
namespace {

using nlohmann::json;

// Every kind of layer, filter, envelope and modulation at once.
const json kRecipe = json::parse(R"({
  "length": 0.5, "seed": 42, "gain": 0.7, "sampleRate": 22050, "loopCrossfade": 0.05,
  "layers": [
    {"noise": "brown", "length": 0.2,
     "envelope": {"shape": "exponential", "attack": 0.004, "decay": 0.05},
     "filters": [{"type": "lowpass", "frequency": 900}, {"type": "highpass", "frequency": 60, "poles": 1}]},
    {"noise": "crackle", "density": 300, "grain": 0.001,
     "filters": [{"type": "bandpass", "frequency": [2000, 800], "q": 3}],
     "repeat": {"count": 3, "interval": 0.1, "jitter": 0.02, "gainJitter": 0.5}},
    {"noise": "pink", "gain": 0.2, "tremolo": {"rate": 6, "depth": 0.5}},
    {"noise": "white", "gain": 0.1, "filters": [{"type": "lowpass", "frequency": 3000, "poles": 1}]},
    {"tone": "saw", "frequency": [60, 90], "sweep": "linear", "vibrato": {"rate": 5, "depth": 0.03},
     "drive": 2, "envelope": {"shape": "adsr", "attack": 0.01, "decay": 0.1, "sustain": 0.4, "release": 0.2},
     "repeat": {"count": 2, "interval": 0.2, "pitchJitter": 0.1}},
    {"tone": "square", "frequency": 220, "start": 0.1, "length": 0.1, "gain": 0.3},
    {"tone": "triangle", "frequency": 330, "gain": 0.3},
    {"tone": "sine", "frequency": [880, 440], "gain": 0.3}]})");

// Starts with a fresh error list and fails the calling test if anything was reported. The text
// after << is evaluated only when the expectation fails, so errors.front() is reached only when
// there is an entry to show. EXPECT does not end the test: the clip is returned after a failure
// too.
std::shared_ptr<const AudioClip> render(const json& recipe) {
    std::vector<std::string> errors;
    auto clip = synthesiseClip("test", recipe, "test.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return clip;
}

// Takes absolute values, so a negative crest counts like a positive one. A clip without samples
// gives 0.
float peak(const AudioClip& clip) {
    float p = 0;
    for (float s : clip.samples()) p = std::max(p, std::abs(s));
    return p;
}

TEST(ClipSynthesis, OneRecipeGivesOneClipOfItsLengthAndPeak) {
    auto a = render(kRecipe);
    auto b = render(kRecipe);
    ASSERT_TRUE(a && b);
    // The comparison is exact, float by float: the noise, the jitter and the crackle must all
    // follow from the seed alone.
    EXPECT_EQ(a->samples(), b->samples());
    EXPECT_EQ(a->sampleRate(), 22050);
    // 0.5 s at 22050 samples a second makes 11025 samples.
    EXPECT_EQ(a->sampleCount(), 11025u);
    EXPECT_DOUBLE_EQ(a->length(), 0.5);
    EXPECT_NEAR(peak(*a), 0.7f, 1e-6);
    // The peak check cannot catch a NaN: std::max(p, NaN) keeps p, because every comparison with
    // NaN is false. Each sample is therefore tested by itself, and ASSERT stops at the first bad
    // one instead of printing thousands.
    for (float s : a->samples()) ASSERT_TRUE(std::isfinite(s));

    // Only the seed differs from kRecipe, so a difference in the samples can come from nothing
    // else.
    json reseeded = kRecipe;
    reseeded["seed"] = 43;
    EXPECT_NE(render(reseeded)->samples(), a->samples());
}

TEST(ClipSynthesis, ACrossfadedLoopRunsOnAcrossItsSeam) {
    json loop = json::parse(R"({"length": 0.5, "seed": 1, "loopCrossfade": 0.1,
        "layers": [{"tone": "sine", "frequency": 1000}]})");
    const auto clip = render(loop);
    const auto& s = clip->samples();
    // One cycle of 1000 Hz lasts 44.1 samples at 44100 a second. A window of 44 samples thus spans
    // nearly a whole cycle and holds a crest wherever it begins, so a low peak means that the
    // sound was faded there.
    auto peakOf = [](auto first, auto last) {
        float p = 0;
        for (auto it = first; it != last; ++it) p = std::max(p, std::abs(*it));
        return p;
    };
    // A full-scale 1000 Hz sine moves by at most 2*pi*1000/44100 from one sample to the next.
    EXPECT_LT(std::abs(s.front() - s.back()), 2.0f * 3.1416f * 1000.0f / 44100.0f);
    EXPECT_GT(peakOf(s.end() - 44, s.end()), 0.9f); // the last millisecond is at full strength
    EXPECT_GT(peakOf(s.begin(), s.begin() + 44), 0.9f);

    // The same recipe without the crossfade is the counterpart: its last sample has to be close to
    // silence, where the loop stays at full strength.
    loop.erase("loopCrossfade");
    const auto plain = render(loop);
    EXPECT_LT(std::abs(plain->samples().back()), 0.02f); // a plain clip fades out at its very end
}

// One row of the table below: a recipe that must be refused, and a piece of text that its first
// error must contain.
struct BadRecipe {
    const char* recipe;
    const char* error;
};

class RecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeErrors, NameTheJsonPathAndTheReason) {
    std::vector<std::string> errors;
    // The recipe text has to be well-formed JSON, since json::parse throws on anything else before
    // synthesiseClip is reached. Torn files are covered by the library test below.
    auto clip = synthesiseClip("bad", json::parse(GetParam().recipe), "bad.json", errors);
    EXPECT_EQ(clip, nullptr);
    // ASSERT, because front() on an empty vector is undefined. Only the first error is compared,
    // so a row's expected fault must be the first one reported.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(GetParam().error), std::string::npos) << errors.front();
}

// Indices in the paths count from 0: /layers/1/noise is the second layer. Rows whose text ends
// after the path pin down only the place, and leave the wording free. Two limits follow from the
// recipe's other values: a crossfade of 0.8 s in a clip of 1 s is over the half, 0.5 s, and a tone
// of 30000 Hz is over 22050, half of 44100 samples a second.
INSTANTIATE_TEST_SUITE_P(
    Table,
    RecipeErrors,
    ::testing::Values(
        BadRecipe{"[1, 2]", "bad.json: /: a sound recipe must be a JSON object"},
        BadRecipe{R"({"seed": 1, "layers": [{"noise": "white"}]})", "bad.json: /length: "},
        BadRecipe{R"({"length": -1, "seed": 1, "layers": [{"noise": "white"}]})",
                  "bad.json: /length: expected a number from"},
        BadRecipe{R"({"length": 1, "layers": [{"noise": "white"}]})",
                  "bad.json: /seed: the recipe needs a fixed seed"},
        BadRecipe{R"({"length": 1, "seed": 1.5, "layers": [{"noise": "white"}]})", "/seed: "},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": []})", "/layers: "},
        BadRecipe{R"({"length": 1, "seed": 1, "volume": 1, "layers": [{"noise": "white"}]})",
                  "/volume: unknown key \"volume\""},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"gain": 1}]})",
                  "/layers/0: a layer needs \"noise\" or \"tone\""},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white", "tone": "sine"}]})",
                  "/layers/0: a layer is noise or a tone"},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white"}, {"noise": "blue"}]})",
                  "/layers/1/noise: unknown noise \"blue\""},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"tone": "sine"}]})",
                  "/layers/0/frequency: a tone needs a frequency"},
        BadRecipe{
            R"({"length": 1, "seed": 1, "layers": [{"tone": "sine", "frequency": [1, 2, 3]}]})",
            "/layers/0/frequency: a sweep is [from, to]"},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"tone": "sine", "frequency": 30000}]})",
                  "/layers/0/frequency: expected a number from 1 to 22050"},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white", "frequency": 3}]})",
                  "/layers/0/frequency: unknown key"},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "pink", "density": 3}]})",
                  "/layers/0/density: only crackle has a density"},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white",
                     "filters": [{"type": "lowpass", "frequency": 100}, {"type": "notch", "frequency": 1}]}]})",
                  "/layers/0/filters/1/type: unknown filter type \"notch\""},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white",
                     "filters": [{"type": "bandpass", "frequency": 100, "poles": 1}]}]})",
                  "/layers/0/filters/0/poles: a band-pass filter has two poles"},
        BadRecipe{
            R"({"length": 1, "seed": 1, "layers": [{"noise": "white", "filters": [{"type": "lowpass"}]}]})",
            "/layers/0/filters/0/frequency: a filter needs a frequency"},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white",
                     "envelope": {"shape": "exponential", "attack": 0.1}}]})",
                  "/layers/0/envelope/decay: an exponential envelope needs a decay"},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white",
                     "envelope": {"shape": "adsr", "sustain": 2}}]})",
                  "/layers/0/envelope/sustain: expected a number from 0 to 1, got 2"},
        BadRecipe{
            R"({"length": 1, "seed": 1, "layers": [{"noise": "white", "repeat": {"count": 0}}]})",
            "/layers/0/repeat/count: "},
        BadRecipe{R"({"length": 1, "seed": 1, "layers": [{"noise": "white", "start": 2}]})",
                  "/layers/0/start: the layer starts after the clip ends"},
        BadRecipe{
            R"({"length": 1, "seed": 1, "loopCrossfade": 0.8, "layers": [{"noise": "white"}]})",
            "/loopCrossfade: the crossfade can be at most half"}));

class ScratchFolder : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a library reads the folder.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(folder / file) << text;
    }
    // Must stay declared before folder: members are initialised in the order of declaration, and
    // folder takes its path from scratch.
    test::TempFolder scratch;
    std::filesystem::path folder = scratch.path();
};

using AudioLibraryFolder = ScratchFolder;

TEST_F(AudioLibraryFolder, ReadsEveryRecipeAndReportsTheBrokenOnes) {
    write("thud.json", R"({"length": 0.1, "seed": 3, "layers": [{"noise": "brown"}]})");
    write("broken.json", R"({"length": 0.1, "seed": 3, "layers": [{"noise": "grey"}]})");
    write("torn.json", R"({"length": 0.1,)");
    // A double ends near 1.8e308, so 1e400 is correct JSON that no double can hold. It must come
    // back as a problem of this one file and leave the others readable.
    write("huge.json",
          R"({"length": 0.1, "seed": 3, "layers": [{"noise": "pink", "gain": 1e400}]})");
    write("notes.txt", "not a recipe");
    Log log;
    AudioLibrary library(folder, &log);
    // Names come sorted and without their extension. Broken recipes keep their names, while
    // notes.txt is passed over without a problem.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"broken", "huge", "thud", "torn"}));
    ASSERT_EQ(library.problems().size(), 3u);
    EXPECT_EQ(library.problems()[0],
              "AUDIO: broken.json: /layers/0/noise: unknown noise \"grey\" (\"white\", \"pink\", "
              "\"brown\" or \"crackle\")");
    EXPECT_EQ(library.problems()[1],
              "AUDIO: huge.json: /layers/0/gain: the number 1e400 is out of range");
    // rfind with position 0 can match only at the start, which makes this a test for a prefix. The
    // detail that follows it is left open.
    EXPECT_EQ(library.problems()[2].rfind("AUDIO: torn.json: /: not valid JSON", 0), 0u);
    EXPECT_EQ(log.all(), library.problems());

    const AudioClip* thud = library.find("thud");
    ASSERT_NE(thud, nullptr);
    EXPECT_EQ(thud->name(), "thud");
    EXPECT_EQ(library.find("thud"), thud); // synthesised once, then shared
    // A broken recipe is known but has no clip: has() answers for the name, find() for the sound.
    EXPECT_TRUE(library.has("broken"));
    EXPECT_EQ(library.find("broken"), nullptr);

    EXPECT_EQ(library.find("nothing"), nullptr);
    EXPECT_EQ(library.find("nothing"), nullptr);
    EXPECT_EQ(log.all().back(), "AUDIO: unknown sound \"nothing\"");
    // Three problems from loading and one unknown name make four. Neither the second request for
    // "nothing" nor the one for "broken" added a line.
    EXPECT_EQ(log.all().size(), 4u); // reported once
}

TEST(AudioLibrary, AMissingFolderIsReported) {
    Log log;
    // The constructor has to return normally and leave an empty library, with the missing folder
    // as its single log entry.
    AudioLibrary library("/no/such/folder", &log);
    EXPECT_TRUE(library.names().empty());
    ASSERT_EQ(log.all().size(), 1u);
    EXPECT_EQ(log.all()[0].rfind("AUDIO: no sounds folder at /no/such/folder", 0), 0u);
}

TEST(AudioLibrary, TheShippedSoundsAreAllValid) {
    AudioLibrary library(std::filesystem::path(HF_ASSETS_DIR) / "sounds");
    EXPECT_TRUE(library.problems().empty()) << library.problems().front();
    // These names must exist, whatever else the folder holds. The loop after this one goes through
    // the library's own names, so a sound missing from this list still has its level checked.
    for (const char* name :
         {"footstep",    "footstep2",   "crunch1", "crunch2",      "door_open",  "door_close",
          "door_locked", "take",        "drop",    "padlock_open", "chain_cut",  "board_prise",
          "box_knock",   "box_break",   "dig",     "rope_cut",     "well_crank", "water",
          "heartbeat",   "siren_voice", "death",   "generator",    "lever",      "car_start",
          "map_raise",   "map_lower",   "screamer"})
        EXPECT_TRUE(library.has(name)) << name;
    for (const std::string& name : library.names()) {
        const AudioClip* clip = library.find(name);
        ASSERT_NE(clip, nullptr) << name;
        // Above 0.3 a sound is not lost in the mix, and up to 1.0 it stays within full scale.
        EXPECT_GT(peak(*clip), 0.3f) << name;
        EXPECT_LE(peak(*clip), 1.0f) << name;
    }
    EXPECT_NEAR(library.find("footstep")->length(), 0.25, 1e-9);
}

// The share of a clip's energy above about 800 Hz (a one-pole high-pass).
double brightness(const AudioClip& clip) {
    // The filter's time constant is 1 / (2 * pi * 800), about 0.0002 s. At 44100 samples a second
    // that makes a about 0.90.
    const double rc = 1.0 / (2.0 * 3.14159265358979 * 800.0), dt = 1.0 / clip.sampleRate();
    const double a = rc / (rc + dt);
    double y = 0, previous = 0, all = 0, high = 0;
    for (float x : clip.samples()) {
        // Only the change since the previous sample enters, so a steady level dies away and fast
        // movement passes. previous must be updated after this line, or the difference would be 0
        // every time.
        y = a * (y + x - previous);
        previous = x;
        all += double(x) * x;
        high += y * y;
    }
    // Being a ratio, this does not depend on the clip's volume. A silent clip gives 0 / 0, a NaN,
    // and fails any comparison made with it.
    return high / all;
}

// How loud the clip's first 10 ms are against its loudest 10 ms (root mean square).
double attack(const AudioClip& clip) {
    // 441 samples at 44100 a second; at 22050 the 220.5 is cut to 220.
    const std::size_t window = clip.sampleRate() / 100;
    // Reads a full window from the given sample without checking the end. The loop below keeps to
    // windows that fit, and the call for the first window needs a clip of at least 10 ms.
    auto loudness = [&](std::size_t from) {
        double sum = 0;
        for (std::size_t i = from; i < from + window; ++i)
            sum += double(clip.samples()[i]) * clip.samples()[i];
        return std::sqrt(sum / window);
    };
    double loudest = 0;
    // The windows lie side by side, and a shorter remainder at the end is left out. The first
    // window takes part, so the result is at most 1, reached when the clip is loudest at once.
    for (std::size_t from = 0; from + window <= clip.sampleCount(); from += window)
        loudest = std::max(loudest, loudness(from));
    return loudness(0) / loudest;
}

// The steps on each ground, as the level's player hears them: a pair for the two feet.
TEST(AudioLibrary, TheFootstepsOfEachGroundKeepThePaceAndSoundOfTheirGround) {
    AudioLibrary library(std::filesystem::path(HF_ASSETS_DIR) / "sounds");
    const std::pair<const char*, const char*> dirt{"footstep", "footstep2"},
        gravel{"footstep_gravel", "footstep_gravel2"}, wood{"footstep_wood", "footstep_wood2"};
    for (const auto& [first, second] : {dirt, gravel, wood}) {
        const AudioClip* a = library.find(first);
        const AudioClip* b = library.find(second);
        ASSERT_TRUE(a && b) << first;
        // A new pair is played once both steps have ended: a longer step would slow the walk
        // (and the draws of its volumes) on that ground.
        EXPECT_EQ(a->sampleCount(), library.find("footstep")->sampleCount()) << first;
        EXPECT_EQ(b->sampleCount(), library.find("footstep")->sampleCount()) << second;
        // Both steps have the same number of samples by now, so a difference here lies in the
        // sound itself.
        EXPECT_NE(a->samples(), b->samples()) << first << ": the two feet sound alike";
    }
    // Gravel crunches bright above the dull dirt; boards knock hard, near their loudest at once.
    for (const char* name : {gravel.first, gravel.second})
        for (const char* soft : {dirt.first, dirt.second})
            EXPECT_GT(brightness(*library.find(name)), 2 * brightness(*library.find(soft)))
                << name << " against " << soft;
    // The two limits leave a gap between 0.65 and 0.75, so boards stay clearly apart from the
    // softer grounds.
    for (const char* name : {wood.first, wood.second})
        EXPECT_GT(attack(*library.find(name)), 0.75) << name;
    for (const char* name : {dirt.first, dirt.second, gravel.first, gravel.second})
        EXPECT_LT(attack(*library.find(name)), 0.65) << name;
}

} // namespace
} // namespace hf
