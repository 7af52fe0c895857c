// The look sensitivity: the settings slider feeds the player every frame, is stored between runs,
// and the stored file is written rarely however often the slider moves.
#include "hud_range.h"
#include "platform/prefs/prefs_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/inotify.h>
#include <unistd.h>

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

float storedOnDisk(const fs::path& file, const std::string& key) {
    const auto read = prefs_file::read(file);
    EXPECT_EQ(read.status, prefs_file::ReadStatus::ok) << file;
    const auto found = read.values.find(key);
    return found == read.values.end() ? -1.0f : found->second;
}

TEST(Sensitivity, TheSliderFeedsThePlayerAndTheStoreWithALowerBoundOfOne) {
    struct Case {
        const char* language;
        float slider;
        float given;       // to the controller
        const char* shown; // beside the slider
    };
    for (const Case c : {Case{"en", 0.0f, 1.0f, "1"}, Case{"en", 0.5f, 1.0f, "1"},
                         Case{"de", 0.5f, 1.0f, "1"}, Case{"en", 1.0f, 1.0f, "1"},
                         Case{"de", 2.5f, 2.5f, "2,5"}, Case{"en", 7.25f, 7.25f, "7.25"},
                         Case{"fr", 9.75f, 9.75f, "9,75"}, Case{"ja", 10.0f, 10.0f, "10"}}) {
        HudRange s(c.language);
        s.play("wait 1");
        s.slider().setValue(c.slider);
        s.play("wait 1");
        EXPECT_FLOAT_EQ(s.controller().sensetyvity, c.given) << c.slider;
        EXPECT_FLOAT_EQ(s.hud().sensNumber, c.given) << c.slider;
        EXPECT_EQ(s.text("sensNumber"), c.shown) << c.slider << " in " << c.language;
        // The store keeps the slider's own value, below the bound too; the slider stays put.
        EXPECT_FLOAT_EQ(s.engine().prefs().getFloat("sens", -1), c.slider);
        EXPECT_FLOAT_EQ(s.slider().value(), c.slider);
    }
}

TEST(Sensitivity, StartsAtFiveOrAtTheStoredValue) {
    for (const std::optional<float> stored :
         {std::optional<float>{}, std::optional<float>{3.5f}, std::optional<float>{0.25f}}) {
        auto prefs = freshPrefsFile("stored");
        if (stored) {
            Prefs file(prefs.path(), nullptr);
            file.setFloat("sens", *stored);
        }
        HudRange s("en", prefs.path());
        EXPECT_FALSE(!stored && s.engine().prefs().hasKey("sens"));
        s.play("wait 1");
        const float expected = stored.value_or(5.0f);
        EXPECT_FLOAT_EQ(s.slider().value(), expected);
        EXPECT_FLOAT_EQ(s.engine().prefs().getFloat("sens", -1), expected);
        // The first run stores 5 at once.
        if (!stored) {
            EXPECT_FLOAT_EQ(storedOnDisk(prefs.path(), "sens"), 5.0f);
        }
    }
}

// Counts the preferences file being put in place (each write renames a new file over it).
class FileWrites {
public:
    explicit FileWrites(const fs::path& file) : name_(file.filename().string()) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(fd_, 0) << std::strerror(errno);
        EXPECT_GE(
            ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0)
            << std::strerror(errno);
    }
    ~FileWrites() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    int count() {
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                // Written in place or renamed over: either is one write of the file.
                if (event->len != 0 && name_ == event->name) ++count_;
            }
        }
        return count_;
    }

private:
    std::string name_;
    int fd_ = -1;
    int count_ = 0;
};

TEST(Sensitivity, ASliderMovedEveryFrameWritesTheFileAboutOnceASecond) {
    auto prefs = freshPrefsFile("coalesced");
    HudRange s("en", prefs.path());
    s.play("wait 1"); // the first store, on the first frame
    FileWrites writes(prefs.path());
    long long frame = 0;
    s.setAfterFrame([&] { s.slider().setValue(1.0f + static_cast<float>(++frame % 90) / 10.0f); });
    s.playSeconds(3.0);
    s.setAfterFrame(nullptr);
    const int during = writes.count();
    EXPECT_GE(during, 2) << "the file must still follow the slider";
    EXPECT_LE(during, 4) << "written " << during << " times in 3 s of a slider moving every frame";
}

TEST(Sensitivity, APauseAndASceneChangePutTheLastValueOnDisk) {
    struct Case {
        const char* what;
        const char* before; // input played first
        const char* act;
        const char* scene; // asked for just before `act`, or null
    };
    const Case cases[] = {
        {"pause by key", "wait 1", "press escape\nwait 1", nullptr},
        {"pause by button", kPastLoading, "tap pauseButton\nwait 1", nullptr},
        {"scene change", "wait 1", "wait 1", "player range"},
    };
    for (const auto& c : cases) {
        auto prefs = freshPrefsFile("flushed");
        HudRange s("en", prefs.path());
        s.play(c.before);
        // Just after a write the next one waits a second: a change now stays in memory.
        s.slider().setValue(6.0f);
        for (int i = 0; i < 120 && storedOnDisk(prefs.path(), "sens") != 6.0f; ++i)
            s.play("wait 1");
        ASSERT_FLOAT_EQ(storedOnDisk(prefs.path(), "sens"), 6.0f) << c.what;
        s.slider().setValue(7.5f);
        s.play("wait 1");
        ASSERT_FLOAT_EQ(storedOnDisk(prefs.path(), "sens"), 6.0f) << c.what;
        if (c.scene) s.engine().sceneManager().loadScene(c.scene);
        s.play(c.act);
        if (c.scene) {
            EXPECT_EQ(s.engine().sceneManager().activeSceneName(), c.scene);
        }
        EXPECT_FLOAT_EQ(storedOnDisk(prefs.path(), "sens"), 7.5f) << c.what;
    }
}

} // namespace
} // namespace hf::testing
