/*
 * Exercises a store of named floats that is kept on disk as one JSON object. A typical test opens
 * a store on a path in its own temporary folder, changes values, lets tick(), flush() or the
 * destructor save them, then reads the raw file or opens a second store to see what a restart
 * would see. Damage is planted by writing the file or its .bak neighbour before opening, since the
 * constructor does the loading and recovery. Warnings go to a list in the fixture, so silence can
 * be checked as well as complaints. Where a store sits in an inner block, the closing brace is
 * part of the test, because destruction is what saves.
 */
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_file.h"

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparisons. A file that cannot be opened gives an empty
// string, the same as an empty file, so callers that care check for existence separately.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller opens a store on it. Existing contents are replaced.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// parse() throws on malformed or empty text, so a missing or damaged file ends the calling test as
// a failure.
nlohmann::json readJson(const fs::path& path) { return nlohmann::json::parse(readText(path)); }

// NaN when the key is missing, so a wrong file fails the comparison instead of asserting.
double stored(const fs::path& path, const char* key) {
    // The number comes back as a double. Callers compare it with small whole numbers, which float
    // and double both hold exactly; a value such as 0.1f would not compare equal this way.
    return readJson(path).value(key, std::numeric_limits<double>::quiet_NaN());
}

// Tells a replaced file from an untouched one: a rename over the name brings another inode, while
// a write in place keeps it. Uses EXPECT because ASSERT cannot return from a function with a
// result; if stat fails the zeroed struct gives 0.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// Gives each test a fresh folder. The path is only used when open() is called, so a test may point
// it elsewhere first.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() overwrites the X's in the string itself, so the pattern must be a modifiable
        // buffer, and afterwards it holds the real folder name.
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The callback holds a pointer to the fixture, so stores must not outlive it. Those local to a
    // test body are destroyed before the fixture is.
    Prefs::Warn collect() {
        return [this](const std::string& message) { warnings.push_back(message); };
    }
    Prefs open() { return Prefs(file, collect()); }
    // Appends to the whole name, giving prefs.json.bak rather than replacing the .json extension.
    fs::path withSuffix(const char* suffix) const { return fs::path(file.string() + suffix); }

    // The ASSERT keeps warnings[0] from being read when the list is empty, but it leaves only this
    // helper; the calling test carries on. rfind() with position 0 matches only at the start, so
    // it is a prefix test.
    void expectOneWarning() {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind("PREFS: ", 0), 0u) << warnings[0];
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> warnings;
};

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
    // The values sit at the ends of the float range, down to the smallest subnormal, where
    // printing too few digits or parsing loosely would change the bits. The last two keys need
    // JSON escapes and multi-byte UTF-8.
    const std::map<std::string, float> values = {
        {"volume", 0.1f},
        {"gamma", -2.5f},
        {"largest", FLT_MAX},
        {"smallestNormal", FLT_MIN},
        {"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
        {"odd", 123456.789f},
        {"quote\"and\\slash", 1.0f},
        {"\xd0\xb3\xd1\x80\xd0\xbe\xd0\xbc\xd0\xba\xd0\xbe\xd1\x81\xd1\x82\xd1\x8c", 3.0f},
    };
    {
        // No flush here: leaving the block must be enough to save.
        Prefs prefs = open();
        for (const auto& [key, value] : values) prefs.setFloat(key, value);
    }
    Prefs reloaded = open();
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reloaded.hasKey(key)) << key;
        EXPECT_EQ(reloaded.getFloat(key), value) << key;
    }
    EXPECT_FALSE(reloaded.hasKey("absent"));
    EXPECT_EQ(reloaded.getFloat("absent", 4.5f), 4.5f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsTest, FileIsReadableJsonWithSortedKeys) {
    {
        Prefs prefs = open();
        prefs.setFloat("zeta", 0.1f);
        prefs.setFloat("alpha", 2.0f);
        prefs.setFloat("mid", -1.0f);
    }
    const std::string text = readText(file);
    // The keys were set as zeta, alpha, mid, so this order cannot come from insertion. A missing
    // alpha or mid gives npos, the largest value, and fails one of the two comparisons.
    EXPECT_LT(text.find("\"alpha\""), text.find("\"mid\""));
    EXPECT_LT(text.find("\"mid\""), text.find("\"zeta\""));
    // Only the last entry has no comma before its line break, so this match also shows that zeta
    // comes last.
    EXPECT_NE(text.find("0.1\n"), std::string::npos) << text; // not 0.10000000149011612
    EXPECT_NE(text.find('\n'), text.rfind('\n')) << "one entry a line";
    EXPECT_TRUE(readJson(file).is_object());
}

TEST_F(PrefsTest, HandEditedIntegersLoad) {
    // The JSON parser keeps integers as types separate from floating-point numbers, so they need
    // accepting in their own right.
    writeText(file, R"({"volume": 3, "gamma": -1})");
    Prefs prefs = open();
    EXPECT_EQ(prefs.getFloat("volume"), 3.0f);
    EXPECT_EQ(prefs.getFloat("gamma"), -1.0f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsTest, NothingIsWrittenWhenNothingChanged) {
    {
        Prefs prefs = open();
        // Clearing an empty store must not count as a change, or merely starting and quitting
        // would create a file.
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("volume"));
        prefs.tick(0.0);
        prefs.flush();
    }
    EXPECT_FALSE(fs::exists(file));

    writeText(file, R"({"volume": 0.5})");
    const ino_t before = inodeOf(file);
    {
        Prefs prefs = open();
        // Setting the value already held is no change either. The ticks are 5 seconds apart, so
        // the one-second throttle cannot be what prevents a write; an unchanged inode and no .bak
        // show that no save took place.
        prefs.setFloat("volume", 0.5f);
        prefs.tick(0.0);
        prefs.tick(5.0);
        prefs.flush();
    }
    EXPECT_EQ(inodeOf(file), before);
    EXPECT_FALSE(fs::exists(withSuffix(".bak")));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsTest, TickWritesAtMostOnceASecond) {
    Prefs prefs = open();
    prefs.setFloat("volume", 1.0f);
    // Time is whatever the caller passes, in seconds, so the test needs no sleeping. After the
    // write at 10.0, the calls at 10.5 and 10.99 are too early, and 11.0, exactly one second on,
    // is enough.
    prefs.tick(10.0);
    EXPECT_EQ(stored(file, "volume"), 1.0) << "the first change may be written at once";

    prefs.setFloat("volume", 2.0f);
    prefs.tick(10.5);
    prefs.tick(10.99);
    EXPECT_EQ(stored(file, "volume"), 1.0);

    prefs.tick(11.0);
    EXPECT_EQ(stored(file, "volume"), 2.0);
}

TEST_F(PrefsTest, FlushAndExitWriteWhatTheThrottleHeldBack) {
    {
        Prefs prefs = open();
        prefs.setFloat("volume", 1.0f);
        prefs.tick(0.0);
        prefs.setFloat("volume", 2.0f);
        // Only 0.1 s after the last write, so tick() holds 2.0 back and flush() has to write it
        // regardless of the throttle. The 3.0 below is held back in the same way and left to the
        // destructor.
        prefs.tick(0.1);
        prefs.flush();
        EXPECT_EQ(stored(file, "volume"), 2.0);
        prefs.setFloat("volume", 3.0f);
        prefs.tick(0.2);
    }
    EXPECT_EQ(stored(file, "volume"), 3.0);
}

TEST_F(PrefsTest, SecondWriteKeepsThePreviousFileAsBackup) {
    Prefs prefs = open();
    prefs.setFloat("volume", 1.0f);
    prefs.flush();
    // The first save has no earlier file to keep. The second moves the 1.0 version to .bak, so the
    // backup is always one save behind.
    EXPECT_FALSE(fs::exists(withSuffix(".bak")));

    prefs.setFloat("volume", 2.0f);
    prefs.flush();
    EXPECT_EQ(stored(withSuffix(".bak"), "volume"), 1.0);
    EXPECT_EQ(stored(file, "volume"), 2.0);
    EXPECT_FALSE(fs::exists(withSuffix(".tmp")));
}

TEST_F(PrefsTest, DirectoryIsCreatedPrivate) {
    // Two folder levels are missing here, so saving has to create both.
    file = dir / "config" / "hollowfield" / "prefs.json";
    {
        Prefs prefs = open();
        prefs.setFloat("volume", 1.0f);
    }
    EXPECT_EQ(stored(file, "volume"), 1.0);
    // Masking with perms::all drops the set-id and sticky bits. What remains must equal 0700
    // exactly, so any right for group or others fails.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(warnings.empty());
}

// A type of its own lets GoogleTest find the PrintTo below by argument lookup; a plain std::string
// would be printed in full.
struct CorruptText {
    std::string text;
};

// Some contents are a megabyte long: a failure shows their start.
void PrintTo(const CorruptText& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text.substr(0, 60)) << (c.text.size() > 60 ? "..." : "")
        << " (" << c.text.size() << " bytes)";
}

class CorruptPrefsTest : public PrefsTest, public ::testing::WithParamInterface<CorruptText> {};

TEST_P(CorruptPrefsTest, IsKeptAsideAndTheBackupIsUsed) {
    const std::string& contents = GetParam().text;
    writeText(file, contents);
    writeText(withSuffix(".bak"), R"({"volume": 7})");
    {
        Prefs prefs = open();
        // Opening alone must report the damage, before any value is asked for.
        expectOneWarning();
        EXPECT_EQ(prefs.getFloat("volume"), 7.0f);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings, up to a megabyte
        // each, on failure.
        EXPECT_TRUE(readText(withSuffix(".corrupt")) == contents) << "kept aside unchanged";
    }
    warnings.clear();
    // Nothing was set in the first store, so its values reach the real file only if loading from
    // the backup itself counts as something to save. Without that, this second start would not
    // find a good file.
    Prefs reopened = open();
    EXPECT_EQ(reopened.getFloat("volume"), 7.0f)
        << "the restored values are saved under the real name";
    EXPECT_TRUE(warnings.empty());
}

std::vector<CorruptText> corruptContents() {
    using namespace std::string_literals;
    // The s suffix keeps embedded zero bytes; without it the text would end at the first one, and
    // the object followed by a zero byte would become a valid file. 3.5e38 is just above the
    // largest float, about 3.4028e38. The padded last entry is 12 + 1048576 + 1 = 1048589 bytes,
    // 13 over the 1 MiB limit.
    const std::string texts[] = {
        "not json",
        "",
        R"({"volume": 1)",
        "[1, 2]",
        "3",
        R"({"volume": "loud"})",
        R"({"volume": true})",
        R"({"volume": null})",
        R"({"volume": [1]})",
        R"({"volume": 1e300})",
        // Numbers no float holds, however they are written.
        R"({"volume": 1e400})",
        R"({"volume": -1e400})",
        R"({"volume": NaN})",
        R"({"volume": Infinity})",
        R"({"volume": 3.5e38})",
        // Nesting, shallow and deep enough to overflow a recursive reader's stack.
        R"({"volume": {"level": 1}})",
        R"({"volume": 1, "more": {}})",
        std::string(100000, '['),
        R"({"volume": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
        std::string(100000, '{'),
        // Bytes that are not text.
        "{\"volume\": 1}\0"s,
        "{\"vol\0ume\": 1}"s,
        "\0"s,
        "{\"\xff\": 1}",
        "{\"\xc0\xaf\": 1}",
        R"({"volume": 1} {"volume": 2})",
        // Far too large for preferences, though well-formed.
        R"({"volume": 1)" + std::string(1u << 20, ' ') + "}",
    };
    std::vector<CorruptText> cases;
    for (const std::string& text : texts) cases.push_back({text});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Contents, CorruptPrefsTest, ::testing::ValuesIn(corruptContents()));

TEST_F(PrefsTest, LargestFileThatIsNotTooLargeLoads) {
    const std::string head = R"({"volume": 1)";
    // The head is 12 bytes, so 1048576 - 12 - 1 spaces and the closing brace make exactly 1 MiB:
    // the limit itself is allowed.
    writeText(file, head + std::string((1u << 20) - head.size() - 1, ' ') + "}");
    Prefs prefs = open();
    EXPECT_EQ(prefs.getFloat("volume"), 1.0f);
    EXPECT_TRUE(warnings.empty());
}

// Something that is not a file in the file's place is never read, so it cannot hang or flood
// the start; the game goes on with the backup.
TEST_F(PrefsTest, ADirectoryOrAFifoInTheFilesPlaceIsNotRead) {
    writeText(withSuffix(".bak"), R"({"volume": 7})");
    for (const char* kind : {"directory", "fifo"}) {
        SCOPED_TRACE(kind);
        // The previous round left a directory under this name, and mkfifo() fails if the name is
        // taken.
        fs::remove_all(file);
        if (std::string(kind) == "fifo") {
            // Opening a FIFO for reading normally blocks until a writer appears, and there is none
            // here, so a plain open would hang the test.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            fs::create_directory(file);
        }
        warnings.clear();
        Prefs prefs = open();
        EXPECT_EQ(prefs.getFloat("volume"), 7.0f);
        expectOneWarning();
        EXPECT_NE(warnings[0].find("cannot read"), std::string::npos) << warnings[0];
    }
}

TEST(PrefsFromJson, TakesOnlyOneObjectOfFiniteFloats) {
    using Values = std::map<std::string, float>;
    struct Case {
        const char* text;
        // nullopt means the whole text is refused, which differs from an accepted object with no
        // entries. One bad entry refuses its good neighbours too.
        std::optional<Values> expected;
    };
    // A repeated key takes its last value. 18446744073709551615 is 2^64 - 1, which rounds to 2^64
    // as a float, so lost precision is accepted; 1e39 is beyond the float range and is not.
    const Case cases[] = {
        {"{}", Values{}},
        {"\xef\xbb\xbf{\"a\": 1}", Values{{"a", 1.0f}}}, // an editor's byte-order mark
        {R"( {"a": 1, "b": -2.5e-1} )", Values{{"a", 1.0f}, {"b", -0.25f}}},
        {R"({"a": 1, "a": 2})", Values{{"a", 2.0f}}},
        {R"({"big": 18446744073709551615})", Values{{"big", 18446744073709551615.0f}}},
        {R"({"max": 3.4028234e38})", Values{{"max", FLT_MAX}}},
        {R"({"a": 1}})", std::nullopt},
        {R"({"a": 1e39})", std::nullopt},
        {R"({"a": -1e39})", std::nullopt},
        {R"({"a": 1, "b": [2]})", std::nullopt},
        {R"({"a": 1, "b": {}})", std::nullopt},
        {"1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prefs_file::fromJson(c.text), c.expected) << c.text;
    }
}

TEST_F(PrefsTest, CorruptFileWithoutAGoodBackupStartsEmpty) {
    // The cast gives both list elements the same type; a bare nullptr beside a string literal
    // would not let the list's type be deduced.
    for (const char* backup : {static_cast<const char*>(nullptr), "{broken"}) {
        SCOPED_TRACE(backup ? backup : "no backup");
        fs::remove(withSuffix(".bak"));
        if (backup) writeText(withSuffix(".bak"), backup);
        writeText(file, "{broken");
        warnings.clear();
        Prefs prefs = open();
        EXPECT_FALSE(prefs.hasKey("volume"));
        // A broken backup adds no second warning to the one about the main file.
        expectOneWarning();
        EXPECT_TRUE(fs::exists(withSuffix(".corrupt")));
    }
}

TEST_F(PrefsTest, UnwritableDirectoryWarnsOnceAndKeepsValues) {
    // An ordinary file where the parent folder should be makes creating it fail even for root,
    // whom permission bits would not stop.
    writeText(dir / "afile", "");
    file = dir / "afile" / "prefs.json";
    Prefs prefs = open();
    prefs.setFloat("volume", 1.0f);
    // The saves at 0.0, 1.0, 2.0 and the flush can none of them succeed, yet only the first
    // failure is reported.
    prefs.tick(0.0);
    prefs.setFloat("volume", 2.0f);
    prefs.tick(1.0);
    prefs.tick(2.0);
    prefs.flush();
    expectOneWarning();
    EXPECT_EQ(prefs.getFloat("volume"), 2.0f);

    // Once the place is writable again the held values go out, and a later failure is news again.
    fs::remove(dir / "afile");
    // No value has changed since the failed saves, so this works only if a failed save leaves the
    // store marked as unsaved.
    prefs.tick(3.0);
    EXPECT_EQ(stored(file, "volume"), 2.0);
    EXPECT_EQ(warnings.size(), 1u);

    fs::remove_all(dir / "afile");
    writeText(dir / "afile", "");
    prefs.setFloat("volume", 3.0f);
    prefs.flush();
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(PrefsTest, DeleteAllPersists) {
    {
        Prefs prefs = open();
        prefs.setFloat("volume", 1.0f);
        prefs.setFloat("gamma", 2.0f);
        // Puts both values on disk first, so that deleteAll() has something to undo there.
        prefs.flush();
        prefs.deleteAll();
    }
    Prefs reloaded = open();
    EXPECT_FALSE(reloaded.hasKey("volume"));
    EXPECT_FALSE(reloaded.hasKey("gamma"));
    // Clearing leaves an empty object rather than no file. It loads as a good file, so the old
    // values in the backup are not brought back.
    EXPECT_EQ(readJson(file), nlohmann::json::object());
}

TEST_F(PrefsTest, NonFiniteValuesNeverReachTheFile) {
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // Removes the last round's file, which would otherwise already hold 0.5.
        fs::remove(file);
        warnings.clear();
        {
            Prefs prefs = open();
            prefs.setFloat("volume", 0.5f);
            // A refused value leaves the old one in place, and below, a refused new key is not
            // created at all.
            prefs.setFloat("volume", bad);
            prefs.setFloat("fresh", bad);
            EXPECT_EQ(prefs.getFloat("volume"), 0.5f);
            EXPECT_FALSE(prefs.hasKey("fresh"));
        }
        // Two refused values in one store give a single warning.
        expectOneWarning();
        warnings.clear();
        Prefs reloaded = open();
        EXPECT_EQ(reloaded.getFloat("volume"), 0.5f);
        EXPECT_TRUE(warnings.empty());
    }
}

TEST_F(PrefsTest, MovedFromStoreDoesNotOverwriteTheFile) {
    Prefs first = open();
    first.setFloat("volume", 1.0f);
    // The 1.0 has not been saved yet, so the move must carry over the unsaved change as well as
    // the path.
    Prefs second = std::move(first);
    second.setFloat("gamma", 2.0f);
    second.flush();
    // Assigning over the moved-from store must not write through the old path, and the in-memory
    // store that takes its place must not inherit it.
    first = Prefs::inMemory();
    first.setFloat("other", 3.0f);
    first.flush();

    EXPECT_EQ(stored(file, "volume"), 1.0);
    EXPECT_EQ(stored(file, "gamma"), 2.0);
    EXPECT_FALSE(readJson(file).contains("other"));
}

TEST(PrefsDefaultFile, FollowsTheConfigHomeConvention) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        fs::path expected;
    };
    // A null pointer stands for an unset variable. An empty or relative XDG_CONFIG_HOME is passed
    // over in favour of HOME, and with neither usable the result is an empty path.
    const Case cases[] = {
        {"/x/cfg", "/home/p", "/x/cfg/hollowfield/prefs.json"},
        {"", "/home/p", "/home/p/.config/hollowfield/prefs.json"},
        {nullptr, "/home/p", "/home/p/.config/hollowfield/prefs.json"},
        {"relative/cfg", "/home/p", "/home/p/.config/hollowfield/prefs.json"},
        {"/x/cfg", nullptr, "/x/cfg/hollowfield/prefs.json"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // The lookup is passed in as a function, so the cases leave the process's real environment
        // alone.
        const auto env = [&c](const char* name) -> const char* {
            if (std::string_view(name) == "XDG_CONFIG_HOME") return c.xdgConfigHome;
            if (std::string_view(name) == "HOME") return c.home;
            return nullptr;
        };
        EXPECT_EQ(Prefs::defaultFile(env), c.expected)
            << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " / "
            << (c.home ? c.home : "(unset)");
    }
    EXPECT_TRUE(Prefs::defaultFile().is_absolute());
}

// A save replaces the file whole, in one step: whoever opened the old file keeps reading the old
// bytes, and at no moment is the file's name that of a missing, truncated or half-written file.
// The folder's change events show every step of the two saves (the first and one over it).
TEST_F(PrefsTest, ASaveReplacesTheFileInOneStep) {
    // Closes the descriptor even when an ASSERT leaves the test early. The objects are built in
    // place and not copied, as a copy would close the same descriptor twice.
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0) ::close(fd);
        }
    };
    // Non-blocking, so the loop that drains the events ends when the queue is empty instead of
    // waiting for more.
    const Fd watcher{::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)};
    ASSERT_GE(watcher.fd, 0) << std::strerror(errno);
    // Watches the folder because the file does not exist yet and its inode changes with a save. It
    // must come before the first flush, or that save's events would be missed.
    ASSERT_GE(::inotify_add_watch(watcher.fd, dir.c_str(),
                                  IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE |
                                      IN_MOVED_FROM | IN_MOVED_TO),
              0);

    Prefs prefs = open();
    prefs.setFloat("volume", 1.0f);
    prefs.flush();
    const std::string before = readText(file);
    ASSERT_FALSE(before.empty());
    const ino_t inodeBefore = inodeOf(file);
    // Holding the old file open keeps its inode in use, so the new file cannot be given the same
    // number and the comparison below means something.
    const Fd reader{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    ASSERT_GE(reader.fd, 0);

    prefs.setFloat("volume", 2.0f);
    prefs.setFloat("a much longer key than before, so that the new file is longer", 3.0f);
    prefs.flush();
    EXPECT_EQ(stored(file, "volume"), 2.0);
    EXPECT_NE(inodeOf(file), inodeBefore) << "the file was written in place";
    // The 64 spare bytes let growth of the old file show up; a buffer of the exact old size would
    // cut it off.
    std::string seen(before.size() + 64, '\0');
    const ssize_t n = ::pread(reader.fd, seen.data(), seen.size(), 0);
    ASSERT_GE(n, 0);
    seen.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(seen, before) << "the old file changed under its reader";

    // Under the file's own name only renames may appear, one for each save.
    int renamedOver = 0;
    // Events are read in place through a cast pointer, so the raw buffer needs the alignment of
    // the struct.
    alignas(inotify_event) char buffer[8192];
    for (ssize_t got; (got = ::read(watcher.fd, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Records vary in length: a fixed header followed by len bytes of name, padding
            // included.
            at += sizeof(inotify_event) + event->len;
            // Events for the temporary and backup names are expected and skipped; only the real
            // name is judged.
            if (event->len == 0 || file.filename() != event->name) continue;
            if (event->mask == IN_MOVED_TO) {
                ++renamedOver;
                continue;
            }
            std::string seenEvents;
            // Puts the event bits into words for the failure message. "Moved away" matters too:
            // making the backup by renaming the real file would leave its name missing for a
            // moment.
            for (auto [bit, name] : {std::pair{IN_CREATE, "created"},
                                     {IN_DELETE, "deleted"},
                                     {IN_MODIFY, "written"},
                                     {IN_CLOSE_WRITE, "closed after writing"},
                                     {IN_MOVED_FROM, "moved away"}})
                if (event->mask & bit) seenEvents += std::string(" ") + name;
            ADD_FAILURE() << event->name << " was" << seenEvents;
        }
    }
    EXPECT_EQ(renamedOver, 2);
}

// Two games on one preferences file: each write has its own temporary name, so the file is never
// seen empty or half written, and neither game has anything to complain about.
TEST_F(PrefsTest, TwoGamesOnOneFileNeverLeaveItEmpty) {
    {
        // The file must exist before the reader thread starts, since a missing file would count as
        // a bad read.
        Prefs first = open();
        first.setFloat("volume", 1);
    }
    std::atomic<bool> stop = false;
    std::atomic<int> badReads = 0;
    std::thread reader([&] {
        while (!stop) {
            const auto read = prefs_file::read(file);
            if (read.status != prefs_file::ReadStatus::ok) ++badReads;
        }
    });
    // Each thread has its own store, as two processes would. The ranges 0 to 149 and 1000 to 1149
    // do not meet, so successive values differ and each flush has something to save.
    auto game = [&](float base) {
        Prefs prefs = open();
        for (int i = 0; i < 150; ++i) {
            prefs.setFloat("volume", base + static_cast<float>(i));
            prefs.flush();
        }
    };
    std::thread one(game, 0.0f), two(game, 1000.0f);
    one.join();
    two.join();
    // Set only after both writers have joined, so the reader keeps checking throughout their
    // saves.
    stop = true;
    reader.join();
    EXPECT_EQ(badReads, 0);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(PrefsTest, ASecondCorruptFileKeepsTheFirstCopy) {
    for (const char* text : {"first broken", "second broken", "third broken"}) {
        writeText(file, text);
        // Opening and at once discarding the store is enough, since the damaged file is set aside
        // on load.
        Prefs prefs = open();
    }
    EXPECT_EQ(readText(withSuffix(".corrupt")), "first broken");
    EXPECT_EQ(readText(withSuffix(".corrupt-1")), "second broken");
    EXPECT_EQ(readText(withSuffix(".corrupt-2")), "third broken");
}

// What the game writes it must read back: a store too large for indentation is written on one
// line, and one too large even so is not written at all (the file stays as it was).
TEST_F(PrefsTest, NoFileIsWrittenLargerThanIsReadBack) {
    {
        Prefs prefs = open();
        // Short keys: 0.96 MB on one line, 1.3 MB indented.
        for (int i = 0; i < 80000; ++i) prefs.setFloat(std::to_string(i), 2.0f);
    }
    ASSERT_TRUE(fs::exists(file));
    EXPECT_LE(fs::file_size(file), prefs_file::maxFileBytes);
    {
        Prefs reopened = open();
        EXPECT_EQ(reopened.getFloat("79999"), 2.0f);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // These entries take about 1.37 million bytes even without spacing, so together with the
        // 80000 already there they cannot fit in 1 MiB on one line.
        for (int i = 0; i < 60000; ++i) reopened.setFloat("longer key " + std::to_string(i), 1.5f);
    }
    EXPECT_LE(fs::file_size(file), prefs_file::maxFileBytes);
    expectOneWarning();
    EXPECT_NE(warnings[0].find("would take more than 1 MiB"), std::string::npos) << warnings[0];
    warnings.clear();
    // The refused save must leave the earlier file whole, so the old keys still load without a
    // warning.
    Prefs last = open();
    EXPECT_EQ(last.getFloat("79999"), 2.0f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsTest, TemporariesOfKilledGamesGoAtTheNextSave) {
    fs::create_directories(dir);
    // A child that exits at once supplies a process id that belonged to a real process and is now
    // free. _exit() skips the exit handlers and buffered output copied from the test process, and
    // waitpid() is needed because an unreaped child still occupies its id.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The number after .tmp- is the id of the writing process, which is how a leftover can be told
    // from the temporary of a game still running.
    const fs::path left = withSuffix((".tmp-" + std::to_string(gone) + "-1f").c_str());
    writeText(left, "{\"vol");
    Prefs prefs = open();
    prefs.setFloat("volume", 3);
    prefs.flush();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(stored(file, "volume"), 3.0);
}

} // namespace
} // namespace hf
