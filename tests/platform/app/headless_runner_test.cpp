/*
 * Runs the headless runner inside the test process: arguments go through the real parser, input
 * scripts are written to a temporary folder, and the outcome is read back from the exit status,
 * the error text and the JSON dump. Preferences live in that folder too, so a second run in the
 * same test starts from what the first one left unless the file is removed. Conditions that
 * ordinary files cannot give are made with POSIX calls: a FIFO tests that nothing waits, and a
 * forked child with a file size limit stands in for a full disk.
 */
#include "game/hollowfield.h"
#include "platform/app/headless_runner.h"
#include "platform/app/run_files.h"
#include "platform/input/controller_buttons.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hf {
namespace {

struct RunnerTest : ::testing::Test {
    test::TempFolder dir;

    // The stream is a temporary that closes at the end of its statement, so the text is in the
    // file before the path is returned. An existing file of that name is replaced.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // A file that cannot be opened reads as an empty string and not as a failure, which is why the
    // tests check the run's status before they compare what it wrote.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A parse error fails the test here, so callers pass options that parse, and the status
    // returned is the runner's own.
    int run(std::vector<std::string> args, std::string* errors = nullptr) {
        args.insert(args.begin(), {"--headless", "--assets", HF_ASSETS_DIR, "--prefs",
                                   (dir / "prefs.json").string()});
        CommandLineResult parsed = parseCommandLine(args);
        EXPECT_EQ(parsed.error, "");
        std::ostringstream err;
        int status = runHeadless(hollowfield(), parsed.options, err);
        if (errors) *errors = err.str();
        return status;
    }
};

TEST(CommandLine, OptionsAndTheirErrors) {
    auto ok = parseCommandLine({"--headless", "--scene", "test 2", "--frames", "10", "--dt", "0.02",
                                "--lang", "ru", "--seed", "42", "--dump-every", "5", "--dump",
                                "trace.jsonl"});
    EXPECT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(*ok.options.scene, "test 2");
    EXPECT_EQ(*ok.options.frames, 10);
    EXPECT_DOUBLE_EQ(ok.options.dt, 0.02);
    EXPECT_EQ(ok.options.seed, 42u);
    EXPECT_EQ(ok.options.dumpEvery, 5);

    struct Case {
        std::vector<std::string> args;
        // Looked for anywhere in the message, so the table holds just the part that matters for
        // its case.
        const char* error;
    };
    for (const Case& c :
         {Case{{"--frames"}, "--frames needs a value"},
          Case{{"--frames", "0"}, "--frames needs a whole number"},
          Case{{"--frames", "ten"}, "--frames needs a whole number"},
          Case{{"--dt", "nan"}, "--dt needs seconds"}, Case{{"--dt", "-1"}, "--dt needs seconds"},
          Case{{"--seed", "-3"}, "--seed needs a whole number"},
          Case{{"--dump-every", "0"}, "--dump-every needs"},
          Case{{"--fly"}, "unknown option \"--fly\""},
          Case{{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
          Case{{"--frames", "1e3"}, "--frames needs a whole number"},
          Case{{"--dt", "1e-300"}, "--dt needs seconds from 0.0001 to 1/3"},
          // Past the engine's cap on a frame, which would run the frame shorter than asked.
          Case{{"--dt", "1"}, "--dt needs seconds from 0.0001 to 1/3"},
          Case{{"--dt", "0.34"}, "--dt needs seconds from 0.0001 to 1/3"},
          // A trace with nowhere to go, on either side of the option it needs.
          Case{{"--dump-every", "5"}, "--dump-every needs --dump FILE"},
          Case{{"--dump-every", "5", "--frames", "3"}, "--dump-every needs --dump FILE"},
          Case{{"--dt", "0"}, "--dt needs seconds"}, Case{{"--dt", "1.5"}, "--dt needs seconds"},
          Case{{"--dt", "inf"}, "--dt needs seconds"},
          Case{{"--dt", "1e400"}, "--dt needs seconds"},
          Case{{"--seed", "4294967296"}, "--seed needs a whole number"},
          Case{{"--seed", "nan"}, "--seed needs a whole number"},
          Case{{"--dump-every", "99999999999"}, "--dump-every needs"},
          Case{{"--dump-every", "nan"}, "--dump-every needs"},
          // An option where a value belongs: the value was left out.
          Case{{"--input", "--frames", "3"}, "--input needs a value, got the option \"--frames\""},
          Case{{"--scene", "--headless"}, "--scene needs a value"},
          Case{{"--lang", "english"}, "--lang needs a two-letter language code"},
          Case{{"--lang", ""}, "--lang needs a two-letter"},
          Case{{"--lang", "e1"}, "--lang needs a two-letter"},
          // A directory where a file is named.
          Case{{"--input", ::testing::TempDir()}, "--input needs a file"},
          Case{{"--dump", ::testing::TempDir()}, "is a directory"},
          Case{{"--prefs", ::testing::TempDir()}, "--prefs needs a file"},
          Case{{"--screenshot", ::testing::TempDir()}, "--screenshot needs a file"},
          Case{{"--assets", HF_ASSETS_DIR "/../README.md"}, "--assets needs a folder"}}) {
        auto r = parseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
    }
    // Both ends of the range are accepted, and of a repeated option the last one counts, so dt
    // ends at 1/3 and not at 0.0001. The language code is stored in lower case.
    const auto upper =
        parseCommandLine({"--lang", "DE", "--dt", "0.0001", "--dt", "0.3333333333333333"});
    EXPECT_EQ(upper.error, "");
    EXPECT_EQ(upper.options.language, "de");
    EXPECT_DOUBLE_EQ(upper.options.dt, 1.0 / 3.0);
    // The trace's file may come after the option that asks for a trace.
    EXPECT_EQ(parseCommandLine({"--dump-every", "2", "--dump", "t.jsonl"}).error, "");
}

// What --input reads, for the headless and the windowed runs alike: only a regular text file of
// at most 16 MiB; the error starts with the file's name.
TEST_F(RunnerTest, AnInputFileIsARegularFileOfBoundedSize) {
    // Nothing ever writes to this FIFO, so an ordinary open for reading would block for good. The
    // loader has to look at the kind of file before it waits on it.
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    {
        std::ofstream big(dir / "big.txt", std::ios::binary);
        // Sixteen blocks of 1 MiB fill the limit exactly, and the newline puts the file one byte
        // over. The whole text is a single comment line, so its size is the one reason to refuse
        // it.
        const std::string comments(1u << 20, '#');
        for (int i = 0; i < 16; ++i) big << comments;
        big << "\n";
    }
    struct Case {
        std::filesystem::path file;
        const char* error;
    };
    const Case cases[] = {
        {dir / "folder", "folder: is a directory"},
        {fifo, "fifo: is not a regular file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {dir / "missing.txt", "missing.txt: cannot be read (No such file or directory)"},
        {dir / "big.txt", "big.txt: is larger than 16 MiB"},
        {write("keys.txt", "wait 1\npress nosuchkey\n"), "keys.txt:2: unknown key 'nosuchkey'"},
    };
    for (const Case& c : cases) {
        CommandLine options;
        options.input = c.file;
        std::optional<InputScript> script;
        std::ostringstream err;
        EXPECT_FALSE(loadInputScript(options, script, err)) << c.file;
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        // A reverse search limited to position 0 can match only at the very start, so this checks
        // the prefix.
        EXPECT_EQ(err.str().rfind(c.file.string(), 0), 0u) << err.str();
        EXPECT_FALSE(script.has_value());
    }
}

// Every value an input file may give, at its bound and held, keeps the player's numbers finite.
TEST_F(RunnerTest, InputAtItsBoundsKeepsThePlayerFinite) {
    // The script has thirty frames, one for each wait, and the drag jumps from one bound to the
    // other between them. The shift key, the axes and the joystick are set once and not released,
    // so they act through the whole run.
    std::string text = "hold left shift\naxis Vertical -1\naxis Horizontal 1\njoystick 1 -1\n";
    for (int i = 0; i < 30; ++i)
        text += i % 2 ? "drag -100000 -100000\nwait 1\n" : "drag 100000 100000\nwait 1\n";
    const auto input = write("bounds.txt", text);
    ASSERT_EQ(run({"--scene", "player range", "--input", input.string(), "--dump",
                   (dir / "bounds.json").string()}),
              0);
    const auto dump = nlohmann::json::parse(read(dir / "bounds.json"));
    // A NaN or an infinity is written as null; only a reference left unset may be null (a root's
    // "parent", a light without a "tint").
    std::vector<std::string> nulls;
    // A lambda cannot call itself by name, so it is handed to itself as the first argument. The
    // path grows by one part at each level, and its last part is the name checked for the two
    // allowed nulls. At the root there is no slash: npos + 1 wraps to 0 and the name is empty. An
    // item of an array is named by its index, so a null there is reported.
    const auto visit = [&nulls](const auto& self, const nlohmann::json& value,
                                const std::string& path) -> void {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (value.is_null() && name != "parent" && name != "tint") nulls.push_back(path);
        if (value.is_object())
            for (const auto& [key, item] : value.items()) self(self, item, path + "/" + key);
        if (value.is_array())
            for (std::size_t i = 0; i < value.size(); ++i)
                self(self, value[i], path + "/" + std::to_string(i));
    };
    visit(visit, dump, "");
    EXPECT_TRUE(nulls.empty()) << nulls.size() << " values are not finite, the first "
                               << (nulls.empty() ? "" : nulls.front());
    // No frame count was given, so the run ends with its script, after 30 waits of one frame.
    EXPECT_EQ(dump["frame"], 30);
}

TEST_F(RunnerTest, ScriptedSessionDumpsWhatHappened) {
    auto input = write("in.txt", "# dismiss the start screen, then open the exit question\n"
                                 "wait 2\npress e\nwait 2\ntap exitButton\nwait 1\n");
    ASSERT_EQ(
        run({"--input", input.string(), "--dump", (dir / "out.json").string(), "--lang", "de"}), 0);
    auto dump = nlohmann::json::parse(read(dir / "out.json"));
    // The waits add up to 2 + 2 + 1 = 5; the key press and the tap happen within those frames and
    // add none.
    EXPECT_EQ(dump["frame"], 5);
    EXPECT_EQ(dump["scene"], "menu");
    // Starts as false, so a dump without the panel fails the test just as a hidden panel does.
    bool panelShown = false;
    for (const auto& o : dump["objects"]) {
        if (o["id"] == "yesNo") panelShown = o["activeSelf"];
        if (o["id"] == "question") {
            // Relies on the text being the second component of this object. The German wording
            // comes from the language option and not from the scene's default.
            EXPECT_EQ(o["components"][1]["fields"]["text"], "Möchten Sie sich abmelden?");
        }
    }
    EXPECT_TRUE(panelShown);
}

// A controller player's south button is the E that the game's scripts read.
TEST_F(RunnerTest, AControllersSouthButtonPlaysTheMenuAsE) {
    // The same steps as the scripted session, with the pad button in place of the key. The exit
    // panel stands as the sign that the button got past the start screen.
    auto input = write("pad.txt", "wait 2\npad south\nwait 2\ntap exitButton\nwait 1\n");
    ASSERT_EQ(run({"--input", input.string(), "--dump", (dir / "pad.json").string()}), 0);
    auto dump = nlohmann::json::parse(read(dir / "pad.json"));
    bool panelShown = false;
    for (const auto& o : dump["objects"])
        if (o["id"] == "yesNo") panelShown = o["activeSelf"];
    EXPECT_TRUE(panelShown) << "the start screen was dismissed";
}

// A second of the right stick at full tilt turns the player as far at any frame rate: as far as
// kStickLookSpeed pixels of drag, a sixtieth of them each frame at 60 frames a second.
TEST_F(RunnerTest, TheRightStickTurnsThePlayerAsFarAtEveryFrameRate) {
    // Plays one second of game time, as fps frames of 1/fps seconds, and returns the player's
    // rotation about the y axis. The time passes through std::to_string, which keeps six decimals:
    // 1/60 becomes 0.016667 and sixty frames make 1.00002 s. The tolerance in the comparison below
    // has to absorb that.
    const auto yawAfter = [this](const std::string& text, int fps) {
        const auto input = write("look.txt", text);
        const auto dumpFile = dir / "look.json";
        EXPECT_EQ(run({"--scene", "player range", "--input", input.string(), "--dt",
                       std::to_string(1.0 / fps), "--frames", std::to_string(fps), "--dump",
                       dumpFile.string()}),
                  0);
        const auto dump = nlohmann::json::parse(read(dumpFile));
        for (const auto& o : dump["objects"])
            if (o["id"] == "player") return o["rotation"][1].get<float>();
        ADD_FAILURE() << "no player in the dump";
        return 0.0f;
    };
    const std::string perFrame = std::to_string(kStickLookSpeed / 60.0f);
    std::string dragged;
    for (int f = 0; f < 60; ++f) dragged += "drag " + perFrame + " 0\nwait 1\n";
    // The facing with no input at all, needed to tell a real turn from the angle the scene starts
    // with.
    const float start = yawAfter("wait 60\n", 60);
    const float expected = yawAfter(dragged, 60);
    // Without this check a drag and a stick that both did nothing would agree at every frame rate
    // and pass.
    ASSERT_GT(std::abs(expected - start), 1.0f) << "the drag turned the player";
    for (const int fps : {30, 60, 144, 300})
        EXPECT_NEAR(yawAfter("stick right 1 0\nwait " + std::to_string(fps) + "\n", fps), expected,
                    0.05f)
            << fps << " frames a second";
}

TEST_F(RunnerTest, SameInputGivesTheSameDumpByteForByte) {
    auto input = write("in.txt", "wait 3\ntap skipButton\nwait 2\ntap startButton\nwait 120\n");
    ASSERT_EQ(run({"--input", input.string(), "--dump", (dir / "a.json").string()}), 0);
    // The preferences saved by the first run would be an input to the second, so they are removed
    // to give both the same start.
    std::filesystem::remove(dir / "prefs.json");
    ASSERT_EQ(run({"--input", input.string(), "--dump", (dir / "b.json").string()}), 0);
    EXPECT_EQ(read(dir / "a.json"), read(dir / "b.json"));
}

TEST_F(RunnerTest, TraceHasAStateEveryKFramesAndTheLast) {
    ASSERT_EQ(run({"--frames", "10", "--dump-every", "4", "--dump", (dir / "t.jsonl").string()}),
              0);
    // Each line of the trace is a complete JSON document, so it is parsed line by line and not as
    // one file.
    std::istringstream lines(read(dir / "t.jsonl"));
    std::vector<long long> frames;
    for (std::string line; std::getline(lines, line);)
        frames.push_back(nlohmann::json::parse(line)["frame"]);
    // With a step of 4 and ten frames, 4 and 8 are multiples, and 10 is added because it is the
    // last.
    EXPECT_EQ(frames, (std::vector<long long>{4, 8, 10}));
}

TEST_F(RunnerTest, QuitFromTheMenuEndsTheRunWithItsDump) {
    auto input = write("in.txt", "wait 1\ntap skipButton\nwait 2\ntap exitButton\nwait 1\n"
                                 "tap yesButton\nwait 500\n");
    ASSERT_EQ(run({"--input", input.string(), "--dump", (dir / "q.json").string()}), 0);
    auto dump = nlohmann::json::parse(read(dir / "q.json"));
    EXPECT_EQ(dump["quit"], true);
    // The taps on skip and exit fall within the first 1 + 2 + 1 = 4 frames. The tap on yes belongs
    // to the fifth, which is where the run stops, with the rest of the 500 frames never played.
    EXPECT_EQ(dump["frame"], 5);
}

TEST_F(RunnerTest, TheResolutionScalerFollowsTheSizeGivenAndGetsItsRenderCallbacks) {
    struct Case {
        std::vector<std::string> size; // the options
        int width, height;             // the scaler's image at half the screen
    };
    // With no size given the screen is 1280x720, so half is 640x360. The odd size shows that
    // halves are cut and not rounded up: 1921 / 2 gives 960 and 1081 / 2 gives 540.
    for (const Case& c : {Case{{}, 640, 360}, Case{{"--size", "800x600"}, 400, 300},
                          Case{{"--size", "1921x1081"}, 960, 540}}) {
        SCOPED_TRACE(c.width);
        std::vector<std::string> args = {"--scene", "items range", "--frames",
                                         "3",       "--dump",      (dir / "s.json").string()};
        args.insert(args.end(), c.size.begin(), c.size.end());
        ASSERT_EQ(run(args), 0);
        const auto dump = nlohmann::json::parse(read(dir / "s.json"));
        // The checks sit inside the search, so a scene without the component would pass unchecked
        // if this were not tested at the end.
        bool found = false;
        for (const auto& o : dump["objects"])
            for (const auto& component : o["components"])
                if (component["type"] == "ResolutionScaler") {
                    found = true;
                    const auto& texture = component["fields"]["texture"];
                    EXPECT_EQ(texture["width"], c.width);
                    EXPECT_EQ(texture["height"], c.height);
                    // Its onRenderImage has run: it samples its image by the nearest pixel.
                    EXPECT_EQ(texture["filterMode"], "point");
                }
        EXPECT_TRUE(found);
    }
}

// A dump that cannot be written, at its start or on the way, is an error line and status 2;
// nothing in the dump's place (a FIFO, a device) can make the run wait.
TEST_F(RunnerTest, ADumpThatCannotBeWrittenIsAnErrorWithStatusTwo) {
    const auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A non-blocking open for writing fails when a FIFO has no reader. With this one open that
    // cannot be the cause, so the refusal must come from the kind of file. The flag here lets the
    // read end open at once although nobody writes.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK); // a reader waits on it
    ASSERT_GE(reader, 0);
    // A FIFO, a device on which every write fails for lack of space, and a file whose folder does
    // not exist.
    for (const std::filesystem::path& where :
         {fifo, std::filesystem::path("/dev/full"), dir / "no" / "dump.json"}) {
        std::string errors;
        EXPECT_EQ(run({"--frames", "2", "--dump", where.string()}, &errors), 2) << where;
        EXPECT_EQ(errors.rfind(where.string(), 0), 0u) << errors;
    }
    ::close(reader);

    // A disk that fills on the way: files may not grow past 2 KiB in a child run.
    const auto dump = dir / "dump.json";
    // The size limit applies to the whole process, and an ordinary process cannot raise its hard
    // limit again, so it is set in a child and the test process keeps its own.
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal would kill the child at the first write past the limit. Once
        // ignored, the write fails with an error that the runner can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string errors;
        // The child tells its result through its exit code, since a failed expectation there would
        // not reach the parent. It leaves by _exit, so neither the fixture's destructors nor the
        // test framework's ending run a second time.
        const int status = run({"--frames", "2", "--dump", dump.string()}, &errors);
        ::_exit(status == 2 && errors.find(dump.string() + " cannot be written (File too large)") !=
                                   std::string::npos
                    ? 0
                    : 1);
    }
    // If the wait itself failed, this value would stay, and it does not read as a normal exit.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(RunnerTest, BadInputFileOrSceneIsRefusedWithStatusTwo) {
    std::string errors;
    auto input = write("bad.txt", "wait 1\n\n# fine so far\njump high\n");
    EXPECT_EQ(run({"--input", input.string()}, &errors), 2);
    EXPECT_NE(errors.find("bad.txt:4:"), std::string::npos) << errors;

    EXPECT_EQ(run({"--scene", "no such scene"}, &errors), 2);
    EXPECT_NE(errors.find("no scene named \"no such scene\""), std::string::npos) << errors;

    auto scenes = dir / "assets" / "scenes";
    std::filesystem::create_directories(scenes);
    // A folder with a single scene, opened by default because it has the menu's name. Its script
    // gives no fields, so loading stops at the missing reference, and the error gives the place in
    // the JSON: the first script of the first object.
    std::ofstream(scenes / "menu.json")
        << R"({"name": "menu", "objects": [{"id": "a", "scripts": [{"type": "menu"}]}]})";
    // Parsed here and not through run(), which puts the real assets folder in front.
    CommandLineResult parsed =
        parseCommandLine({"--headless", "--assets", (dir / "assets").string(), "--prefs",
                          (dir / "prefs.json").string()});
    std::ostringstream err;
    EXPECT_EQ(runHeadless(hollowfield(), parsed.options, err), 2);
    EXPECT_NE(err.str().find("menu.json: /objects/0/scripts/0: reference field \"startgame\""),
              std::string::npos)
        << err.str();
}

} // namespace
} // namespace hf
