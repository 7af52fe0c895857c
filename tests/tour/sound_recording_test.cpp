// A scripted session heard through OpenAL's file backend: the desktop build plays through OpenAL
// Soft's "wave" driver into a WAV file, which is read back as a listener would hear it. The siren
// calls from the player's left and then from the right; each call is louder on its side, and
// nothing in the session clips.
#include "device_required.h"
#include "enemies/ai_sirenna.h"
#include "game/hollowfield.h"
#include "platform/app/command_line.h"
#include "platform/app/game.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/desktop/app/desktop_runner.h"
#include "platform/nav/nav_agent.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace hf {
namespace {

// The two channels of a stereo WAV file as floats from -1 to 1 (16-bit or float samples).
struct Recording {
    std::vector<float> left, right;
    int rate = 0; // samples a second

    static Recording load(const std::filesystem::path& file) {
        Recording out;
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return out;
        int format = 0, channels = 0, bits = 0;
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            std::uint32_t size = 0;
            std::memcpy(&size, bytes.data() + at + 4, 4);
            const std::string id = bytes.substr(at, 4);
            const char* body = bytes.data() + at + 8;
            // The wave driver leaves the data chunk's size open while it records.
            if (id == "data" && (size == 0 || at + 8 + size > bytes.size()))
                size = std::uint32_t(bytes.size() - at - 8);
            if (id == "fmt " && size >= 16) {
                std::uint16_t f = 0, c = 0, b = 0;
                std::memcpy(&f, body, 2);
                std::memcpy(&c, body + 2, 2);
                std::memcpy(&b, body + 14, 2);
                std::uint32_t perSecond = 0;
                std::memcpy(&perSecond, body + 4, 4);
                format = f, channels = c, bits = b, out.rate = int(perSecond);
                if (format == 0xFFFE && size >= 26) std::memcpy(&f, body + 24, 2), format = f;
            }
            if (id == "data" && channels == 2) {
                const std::size_t width = std::size_t(bits / 8) * 2;
                for (std::size_t i = 0; i + width <= size; i += width) {
                    float l = 0, r = 0;
                    if (format == 3 && bits == 32) {
                        std::memcpy(&l, body + i, 4);
                        std::memcpy(&r, body + i + 4, 4);
                    } else if (format == 1 && bits == 16) {
                        std::int16_t a = 0, b16 = 0;
                        std::memcpy(&a, body + i, 2);
                        std::memcpy(&b16, body + i + 2, 2);
                        l = float(a) / 32768.0f, r = float(b16) / 32768.0f;
                    }
                    out.left.push_back(l);
                    out.right.push_back(r);
                }
            }
            at += 8 + size + (size & 1);
        }
        return out;
    }
};

double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    to = std::min(to, samples.size());
    for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// The stretches of the recording where something sounds, as [first, last) samples: tenths of
// a second louder than a tenth of the loudest, a quiet tenth between two stretches.
std::vector<std::pair<std::size_t, std::size_t>> loudStretches(const Recording& heard) {
    const std::size_t tenth = std::size_t(std::max(heard.rate, 1000) / 10);
    std::vector<double> level;
    for (std::size_t i = 0; i + tenth <= heard.left.size(); i += tenth)
        level.push_back(std::max(rms(heard.left, i, i + tenth), rms(heard.right, i, i + tenth)));
    const double loudest = level.empty() ? 0.0 : *std::max_element(level.begin(), level.end());
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t w = 0; w < level.size(); ++w) {
        if (level[w] <= loudest * 0.1) continue;
        if (!out.empty() && out.back().second == w * tenth)
            out.back().second = (w + 1) * tenth;
        else
            out.emplace_back(w * tenth, (w + 1) * tenth);
    }
    return out;
}

class SoundRecording : public ::testing::Test {
protected:
    SoundRecording() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::ofstream(dir_ / "alsoft.conf") << "[general]\ndrivers = wave\nchannels = stereo\n"
                                               "sample-type = int16\n[wave]\nfile = "
                                            << wav().string() << "\n";
        ::setenv("ALSOFT_CONF", (dir_ / "alsoft.conf").c_str(), 1);
    }
    ~SoundRecording() override { ::unsetenv("ALSOFT_CONF"); }

    std::filesystem::path wav() const { return dir_ / "session.wav"; }
    // The level with its intro played (at fixed frames, faster than it would sound) and the
    // rules closed.
    std::unique_ptr<DesktopRun> startLevel() {
        std::ofstream(dir_ / "input.txt") << "wait 1500\npress escape\nwait 20\n";
        auto parsed = parseCommandLine({"--scene", "test 2", "--assets", HF_ASSETS_DIR, "--prefs",
                                        (dir_ / "prefs.json").string(), "--input",
                                        (dir_ / "input.txt").string(), "--size", "320x180", "--dt",
                                        "0.0166667", "--frames", "100000"});
        EXPECT_EQ(parsed.error, "");
        int status = 0;
        auto run = DesktopRun::start(hollowfield(), parsed.options, err_, status);
        EXPECT_TRUE(run || status == 1) << err_.str();
        if (run)
            for (int i = 0; i < 1520; ++i) run->frame();
        return run;
    }
    std::string why() const { return "no OpenGL context or sound here: " + err_.str(); }

private:
    test::TempFolder dir_;
    std::ostringstream err_;
};

// The driver writes as the sound card would play: in real time. Frames are run for that long.
void playFor(DesktopRun& run, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        run.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(SoundRecording, TheSirensCallIsLouderOnTheSideItComesFromAndNothingClips) {
    auto run = startLevel();
    if (!run) HF_DEVICE_MISSING(why());
    Scene& scene = *run->game().engine().scene();
    GameObject& player = *scene.find("player");
    GameObject& siren = *scene.find("siren");
    scene.find("clown")->setActive(false);
    siren.get<NavAgent>()->speed = 0.0f;        // she stays where she is put
    siren.get<Ai_Sirenna>()->setEnabled(false); // and calls only when the session says
    AudioSource& voice = *siren.get<AudioSource>();
    // Only her voice from here on: the heartbeat and the rest would sound on both sides.
    for (AudioSource* source : scene.findAll<AudioSource>())
        if (source != &voice) source->mute = true;
    const Vec3 at = player.transform().position();
    const Vec3 right = player.transform().right();
    const auto callFrom = [&](float side) {
        siren.transform().setPosition(at + right * (side * 15.0f) + Vec3(0, 0.1f, 0));
        run->frame();
        voice.play();
        playFor(*run, 1.2);
        voice.stop();
        playFor(*run, 0.5);
    };
    playFor(*run, 0.5);
    callFrom(-1.0f); // on the left
    callFrom(1.0f);  // on the right
    run->finish();
    run.reset();

    const Recording heard = Recording::load(wav());
    ASSERT_GT(heard.rate, 0) << "no recording at " << wav();
    const auto stretches = loudStretches(heard);
    ASSERT_GE(stretches.size(), 2u) << "the two calls are not heard apart";
    const auto [leftFrom, leftTo] = stretches[stretches.size() - 2];
    const auto [rightFrom, rightTo] = stretches.back();
    const double leftL = rms(heard.left, leftFrom, leftTo);
    const double leftR = rms(heard.right, leftFrom, leftTo);
    const double rightL = rms(heard.left, rightFrom, rightTo);
    const double rightR = rms(heard.right, rightFrom, rightTo);
    std::printf("[ recording ] call on the left: %.4f left, %.4f right; on the right: %.4f left, "
                "%.4f right\n",
                leftL, leftR, rightL, rightR);
    EXPECT_GT(leftL, 1.5 * leftR) << "the call from the left";
    EXPECT_GT(rightR, 1.5 * rightL) << "the call from the right";
    std::size_t clipped = 0;
    for (std::size_t i = 0; i < heard.left.size(); ++i)
        if (std::abs(heard.left[i]) >= 0.999f || std::abs(heard.right[i]) >= 0.999f) ++clipped;
    EXPECT_EQ(clipped, 0u) << "samples at full scale";
}

} // namespace
} // namespace hf
