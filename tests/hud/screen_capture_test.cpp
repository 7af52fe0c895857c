// The desktop's screen capture: the request waits for the next drawn frame, a relative name goes
// into the game's data folder (made when missing), and every outcome is one log line.
#include "platform/app/data_directory.h"
#include "platform/app/presented_frame_capture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Checks how the data directory is chosen from the environment, then how a capture request becomes
// a file and a log line. In the capture tests a CapturingPresenter owns a FakePresenter and works
// with the same PresentedFrameCapture that the test calls. A request made through capture() does
// nothing until render() goes through the wrapper, which draws and then asks the fake to save. The
// fake records each attempt, and the log shows the outcome.
TEST(DataDirectory, FollowsTheXdgDataHomeOrFallsBackToTheHome) {
    struct Case {
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so HOME decides; a relative or absent
    // HOME leaves an empty path, which the capture later reports as no data directory.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/hollowfield"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/hollowfield"},
        {{{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/u"}}, "/home/u/.local/share/hollowfield"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/hollowfield"},
        {{{"HOME", "relative"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Answers as getenv does: null for an absent name but "" for one set to nothing, so the
        // two cases stay distinct.
        const fs::path got = gameDataDirectory([&](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(got, c.expected);
    }
}

// Stands for the renderer: counts frames and "saves" a small file, or fails when told to.
class FakePresenter final : public Presenter {
public:
    void render(glm::ivec2) override { ++frames; }
    bool saveScreenshot(const fs::path& file, std::string& error) override {
        // Recorded before the failure check, so a failed attempt counts as well.
        saved.push_back(file);
        savedAtFrame = frames;
        if (failure) {
            error = failure;
            return false;
        }
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. It makes no folders: the directory must exist by now.
        std::ofstream(file) << "png";
        return true;
    }
    void setOverlayLines(std::vector<std::string>) override {}

    int frames = 0;
    int savedAtFrame = -1;
    // Both the switch and the message: null means the save succeeds.
    const char* failure = nullptr;
    std::vector<fs::path> saved;
};

class ScreenCaptureTest : public ::testing::Test {
protected:
    void make(fs::path dataDirectory) {
        auto fake = std::make_unique<FakePresenter>();
        // Taken before the move below hands ownership to the wrapper; valid only as long as
        // capturing keeps the fake.
        presenter = fake.get();
        capture = std::make_unique<PresentedFrameCapture>(log, std::move(dataDirectory));
        capturing = std::make_unique<CapturingPresenter>(std::move(fake), *capture);
    }

    test::TempFolder folder;
    Log log;
    FakePresenter* presenter = nullptr;
    std::unique_ptr<PresentedFrameCapture> capture;
    // Declared last so that it is destroyed before the capture and the log it was built over.
    std::unique_ptr<CapturingPresenter> capturing;
};

TEST_F(ScreenCaptureTest, SavesTheNextDrawnFrameIntoTheDataFolderAndSaysWhere) {
    const fs::path data = folder / "data" / "hollowfield"; // not there yet
    make(data);
    capturing->render({64, 64});
    capture->capture("scene.png");
    EXPECT_TRUE(presenter->saved.empty()) << "nothing is drawn yet";
    capturing->render({64, 64});
    ASSERT_EQ(presenter->saved, std::vector<fs::path>{data / "scene.png"});
    // The first render came before the request, so 2 means the save followed the second drawing;
    // saving ahead of it would give 1.
    EXPECT_EQ(presenter->savedAtFrame, 2);
    EXPECT_TRUE(fs::exists(data / "scene.png"));
    EXPECT_EQ(log.all(),
              std::vector<std::string>{"SCREENSHOT: saved " + (data / "scene.png").string()});
    capturing->render({64, 64});
    EXPECT_EQ(presenter->saved.size(), 1u) << "one request, one picture";
}

TEST_F(ScreenCaptureTest, AFailedSaveIsALogLine) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> dataDirectory;
        const char* failure;
        const char* logStart;
    };
    const Case cases[] = {
        {"the renderer fails", [](const fs::path& f) { return f / "data"; },
         "no frame has been shown yet", "SCREENSHOT: could not save "},
        {"the folder is a file",
         [](const fs::path& f) {
             // A plain file where a parent folder is needed makes creating the directory below it
             // fail.
             std::ofstream(f / "blocker") << "x";
             return f / "blocker" / "hollowfield";
         },
         nullptr, "SCREENSHOT: cannot make "},
        {"no home at all", [](const fs::path&) { return fs::path(); }, nullptr,
         "SCREENSHOT: no data directory"},
    };
    for (const auto& c : cases) {
        test::TempFolder place(c.what);
        // A fresh log for each case, so the single line counted below belongs to this one.
        log = Log();
        make(c.dataDirectory(place.path()));
        presenter->failure = c.failure;
        capture->capture("scene.png");
        capturing->render({64, 64});
        const auto lines = log.all();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(lines[0].rfind(c.logStart, 0), 0u) << c.what << ": " << lines[0];
    }
}

} // namespace
} // namespace hf
