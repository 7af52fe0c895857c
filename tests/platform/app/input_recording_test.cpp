// --record, --hash and --max-fps at the platform's level: every call a backend makes on Input
// comes back from the recording as the very same call, floats to the bit; the file is refused
// where it cannot go and its write errors are the run's; the options read as documented.
#include "game/hollowfield.h"
#include "platform/app/command_line.h"
#include "platform/app/detail/frame_pacer.h"
#include "platform/app/headless_runner.h"
#include "platform/app/input_recorder.h"
#include "platform/input/controller_buttons.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hf {
namespace {

// Everything a script can read of the input after a frame, floats in hexadecimal (exact).
std::string observe(const Input& input) {
    std::ostringstream o;
    o << std::hexfloat;
    const auto v = [&o](glm::vec2 p) { o << p.x << "," << p.y << " "; };
    // For each known key: + while it is held, v in the frame it went down, ^ in the frame it came
    // up.
    for (std::string_view key : InputScript::keyNames())
        o << (input.getKey(key) ? "+" : "") << (input.getKeyDown(key) ? "v" : "")
          << (input.getKeyUp(key) ? "^" : "");
    o << " axes " << input.getAxis("Vertical") << "," << input.getAxis("Horizontal") << " pointer ";
    v(input.pointerPosition());
    for (const PointerEvent& e : input.pointerEvents()) {
        v(e.position);
        o << e.down << " ";
    }
    o << "touches ";
    for (const Touch& t : input.touches()) {
        o << t.fingerId << ":" << static_cast<int>(t.phase) << " ";
        v(t.position);
        v(t.delta);
    }
    o << "joystick ";
    // An unset joystick writes nothing, which keeps it apart from one held at 0, 0.
    if (input.scriptedJoystick()) v(*input.scriptedJoystick());
    o << "drag ";
    v(input.scriptedDrag());
    o << "device " << static_cast<int>(input.lastDevice()) << " " << input.controllerSouthLabel();
    return o.str();
}

// A live input that sees every kind of call (with floats no short decimal holds), recorded frame
// by frame, then the recording played on a fresh input: both read the same, frame for frame.
TEST(InputRecording, EveryCallOnTheInputReplaysAsTheSameCall) {
    test::TempFolder dir;
    InputRecorder recorder;
    ASSERT_EQ(recorder.open(dir / "r.txt", "a header\nof two lines"), "");
    using Frame = std::function<void(Input&)>;
    // Each entry is a frame's length in seconds and the calls made on the input before that frame
    // begins.
    const std::vector<std::pair<double, Frame>> frames{
        {1.0 / 60.0,
         [](Input& in) {
             in.deviceUsed(InputDevice::Controller, ControllerFamily::PlayStation);
             in.keyEvent("e", true);
             in.keyEvent("f5", true); // a key the game never reads
             in.pointerMove({0.1f, 719.9f});
             in.pointerEvent({1.0f / 3.0f, 2.0f / 3.0f}, true);
             // 1e-40 lies below the smallest normal float, so the text must carry denormal values
             // exactly as well.
             in.touchEvent(3, {12.5f, 1e-40f}, TouchPhase::Began);
             in.setAxisOverride("Vertical", 0.3f);
             in.setScriptedJoystick(glm::vec2(-1.0f, 0.1f));
             // The recorder sees only what stickValue returned, and writes it as a stick value
             // line, so the replay sets that result directly.
             in.setControllerStick(stickValue({0.7f, -0.3f}));
             in.addScriptedDrag({0.1f, -0.2f});
             in.addScriptedDrag({1e-3f, 0.0f});
         }},
        {0.05, [](Input&) {}},
        {0.05 + 1e-12, [](Input&) {}}, // the same float: no new dt
        {0.7,                          // past the engine's cap
         [](Input& in) {
             in.touchEvent(3, {14.0f, 3.0f}, TouchPhase::Moved);
             in.touchEvent(3, {15.0f, 3.0f}, TouchPhase::Ended);
             in.touchEvent(3, {100.0f, 50.0f}, TouchPhase::Began); // waits a frame for the end
             in.setAxisOverride("Vertical", std::nullopt);
             in.setScriptedJoystick(std::nullopt);
             in.deviceUsed(InputDevice::Touch);
             in.keyEvent("e", false);
             in.pointerEvent({5.0f, 6.0f}, false);
         }},
        {0.02, [](Input& in) { in.deviceUsed(InputDevice::KeyboardMouse); }},
    };
    Input live;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].second(live);
        // The frame is recorded after its calls and before beginFrame, and the replay below keeps
        // the same order. The screen changes at the fourth frame, so the file must hold a second
        // screen line there.
        recorder.recordFrame(live, frames[i].first, i < 3 ? glm::ivec2(1280, 720) : glm::ivec2(64));
        // The frame of 0.7 s is cut to a third of a second, the same length that the recording
        // must give back.
        live.beginFrame(static_cast<float>(std::min(frames[i].first, 1.0 / 3.0)));
        seen.push_back(observe(live));
    }
    // The commands without the file's header. The second recorder below is opened with an empty
    // header, and its text still has to equal this.
    const std::string commands = recorder.text();
    ASSERT_EQ(recorder.finish(), "");
    const std::string file = test::readText(dir / "r.txt");
    EXPECT_EQ(file.rfind("# a header\n# of two lines\n# 5 frames\n", 0), 0u) << file;
    // The first frame ends with wait 1. The next two have the same time once stored as floats, so
    // they share one dt line and a wait 2. The fourth then writes its capped time of 0.33333334.
    for (const char* line :
         {"\ndt 0.016666668\nscreen 1280 720\ndevice controller playstation\nkey down e\n",
          "\nwait 1\ndt 0.05\nwait 2\ndt 0.33333334\nscreen 64 64\ntouch moved 3 14 3\n",
          "\nkey up e\n", "\nstick value ", "\naxis Vertical off\njoystick off\n", "\nwait 1\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    EXPECT_EQ(file.find("f5"), std::string::npos);

    auto parsed = InputScript::parse(file);
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed))
        << std::get<InputScriptError>(parsed).describe();
    InputScript script = std::get<InputScript>(parsed);
    ASSERT_EQ(script.frameCount(), 5);
    Input replay;
    InputRecorder again;
    ASSERT_EQ(again.open(dir / "again.txt", ""), "");
    for (int f = 0; f < script.frameCount(); ++f) {
        // A frame without a recorded time becomes -1, which cannot equal an expected length, so
        // the check on the next line fails.
        const float dt = script.frameTimeAt(f).value_or(-1.0f);
        EXPECT_EQ(dt, static_cast<float>(std::min(frames[f].first, 1.0 / 3.0))) << f;
        std::vector<std::string> taps;
        script.applyFrame(f, replay, dt, taps);
        again.recordFrame(replay, dt, script.screenAt(f).value_or(glm::ivec2(0)));
        replay.beginFrame(dt);
        EXPECT_EQ(observe(replay), seen[static_cast<std::size_t>(f)]) << "frame " << f;
    }
    // Recording the replay gives the same commands again, so a recording can be played and
    // recorded repeatedly without drifting.
    EXPECT_EQ(again.text(), commands);
}

TEST(InputRecording, APathThatCannotBeWrittenIsRefusedBeforeTheRun) {
    test::TempFolder dir;
    const auto fifo = dir / "fifo";
    // A FIFO with no reader would block an ordinary open for writing, so the recorder must look at
    // the kind of file first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    InputRecorder recorder;
    EXPECT_NE(recorder.open(fifo, "").find("is not a regular file"), std::string::npos);
    EXPECT_NE(recorder.open(dir.path(), "").find("is a directory"), std::string::npos);
    EXPECT_NE(recorder.open("/dev/null", "").find("is not a regular file"), std::string::npos);
    EXPECT_NE(recorder.open(dir / "no" / "r.txt", "").find("does not exist"), std::string::npos);
    // The same recorder was tried on all four paths, and no refusal left it open.
    EXPECT_FALSE(recorder.isOpen());

    // The runner says so and runs no frame.
    const auto parsed = parseCommandLine({"--headless", "--assets", HF_ASSETS_DIR, "--prefs",
                                          (dir / "p.json").string(), "--record", fifo.string(),
                                          "--dump", (dir / "d.json").string()});
    ASSERT_EQ(parsed.error, "");
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(hollowfield(), parsed.options, out, err), 2);
    EXPECT_NE(err.str().find(fifo.string() + " is not a regular file"), std::string::npos)
        << err.str();
    EXPECT_EQ(test::readText(dir / "d.json"), "");
}

// A file that cannot be written at the end is an error line and exit status 2, and nothing is
// left in its place (not even the temporary).
TEST(InputRecording, AWriteErrorAtTheEndIsTheRunsError) {
    test::TempFolder dir;
    // The folder exists while the path is checked at the start and is gone when the file is due,
    // so the failure falls to finish().
    std::filesystem::create_directory(dir / "gone");
    InputRecorder recorder;
    ASSERT_EQ(recorder.open(dir / "gone" / "r.txt", ""), "");
    Input input;
    recorder.recordFrame(input, 0.02, {320, 200});
    // This call throws on a folder that is not empty, so it also requires that opening and
    // recording have put no file there yet.
    std::filesystem::remove(dir / "gone");
    EXPECT_NE(recorder.finish().find("cannot write " + (dir / "gone" / "r.txt").string()),
              std::string::npos);

    // A disk that fills: files may not grow past 2 KiB in a child run, whose one frame takes
    // more input than that.
    std::string script;
    // The script is 200 lines of 28 bytes, 5600 in all, against the 2048 the child may write. It
    // is saved before the fork, while no limit applies.
    for (int i = 0; i < 200; ++i) script += "joystick 0.123456 -0.654321\n";
    std::ofstream(dir / "in.txt") << script;
    const auto record = dir / "r.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        // Ignored so that the write past the limit returns an error instead of ending the child;
        // the parent learns the outcome from the exit code.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const auto parsed = parseCommandLine(
            {"--headless", "--assets", HF_ASSETS_DIR, "--prefs", (dir / "p.json").string(),
             "--input", (dir / "in.txt").string(), "--record", record.string()});
        std::ostringstream out, err;
        const int status = runHeadless(hollowfield(), parsed.options, out, err);
        ::_exit(status == 2 && err.str().find("cannot write " + record.string() +
                                              ": File too large") != std::string::npos
                    ? 0
                    : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Matching the start of the name covers the recording and any temporary named after it. The
    // script and the preferences may stay.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string().rfind("r.txt", 0), 0u)
            << entry.path() << ": neither the recording nor its temporary is left";
}

TEST(InputRecording, OptionsAndTheirErrors) {
    const auto ok = parseCommandLine({"--record", "r.txt", "--hash", "--max-fps", "0"});
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(*ok.options.record, "r.txt");
    EXPECT_TRUE(ok.options.hash);
    EXPECT_EQ(ok.options.maxFps, 0);
    EXPECT_EQ(parseCommandLine({"--max-fps", "1000"}).options.maxFps, 1000);
    // Unset and 0 are different answers: unset leaves the pace to the game's target, while 0
    // removes the cap.
    EXPECT_EQ(parseCommandLine({}).options.maxFps, std::nullopt);
    // Below the range, above it, a fraction, a word, an exponent and an empty value all get the
    // same message.
    for (const char* bad : {"-1", "1001", "60.5", "sixty", "1e3", ""})
        EXPECT_NE(parseCommandLine({"--max-fps", bad})
                      .error.find("--max-fps needs a whole number of frames a second from 0 (no "
                                  "cap) to 1000"),
                  std::string::npos)
            << bad;
    EXPECT_NE(parseCommandLine({"--record", ::testing::TempDir()}).error.find("is a directory"),
              std::string::npos);
    // Each option is valid alone; it is the pair that is refused.
    EXPECT_NE(parseCommandLine({"--ads", "local", "--record", "r.txt"}).error.find("real time"),
              std::string::npos);
    for (const char* line : {"--max-fps N", "--record FILE", "--hash"})
        EXPECT_NE(usage().find(line), std::string::npos) << line;
}

TEST(FramePacer, TheRunsCapWinsOverTheTargetAndZeroIsNone) {
    // Without a cap for the run, a target of -1 gives 60, or 0 when the second argument is true,
    // and a target of 300 stays as it is. A cap that is given wins over both: 300 with true and a
    // cap of 144 gives 144, and a cap of 0 gives 0 whatever the target.
    EXPECT_EQ(FramePacer::capFor(-1, false), 60);
    EXPECT_EQ(FramePacer::capFor(-1, true), 0);
    EXPECT_EQ(FramePacer::capFor(300, false), 300);
    EXPECT_EQ(FramePacer::capFor(300, false, 0), 0);
    EXPECT_EQ(FramePacer::capFor(-1, false, 0), 0);
    EXPECT_EQ(FramePacer::capFor(300, true, 144), 144);
    EXPECT_EQ(FramePacer::capFor(-1, false, 1000), 1000);
}

} // namespace
} // namespace hf
