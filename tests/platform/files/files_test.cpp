/*
 * Runs the file reading, writing and clean-up helpers against a real file system, including FIFOs,
 * a device, a size limit, competing threads and a process that has ended. The helpers report
 * trouble as text, where an empty string means success, and most tests compare the exact message.
 * Each test works in its own TempFolder. The local contents and put functions use plain streams,
 * so results are not checked with the code under test.
 */
#include "platform/files/read_file.h"
#include "platform/files/write_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hf::files {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so an absent file and an empty one look the
// same here.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const fs::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is in the file when
    // put returns. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

// Runs `body` in a child process whose files may not grow past `limit` bytes, as a full disk
// would refuse them; returns what the body returned.
int withFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
    // The limit applies to a whole process, and an unprivileged process cannot raise its hard
    // limit again, so it is set in a child that ends afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        // The signal's default action would kill the child before the code under test could report
        // anything.
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status carries only eight bits, so the body has to return 0 to 255; -1 means the
    // child did not exit normally. Variables changed by the body stay in the child's copy of
    // memory, and only this number and the files come back.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReadRegularFile, RefusesWhatIsNotAPlainFileWithoutBlocking) {
    test::TempFolder dir;
    // Opening a FIFO for reading normally waits for a writer, so code that did so would hang here
    // instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    put(dir / "big", std::string(2000, 'x'));
    put(dir / "fine", "hello");

    struct Case {
        const char* name;
        const char* problem;
        // True only for the name that does not exist, so that a caller can tell an absent file
        // from one it must not read.
        bool missing;
    };
    for (const Case& c : {Case{"fifo", "is not a regular file", false},
                          Case{"folder", "is a directory, not a file", false},
                          Case{"big", "is larger than 1000 bytes", false},
                          Case{"none", "cannot be read (No such file or directory)", true}}) {
        const ReadResult read = readRegularFile(dir / c.name, 1000);
        EXPECT_EQ(read.problem, c.problem) << c.name;
        EXPECT_EQ(read.missing, c.missing) << c.name;
        EXPECT_EQ(read.text, "") << c.name;
    }
    // The limit is inclusive: five bytes are accepted with a limit of 5.
    const ReadResult fine = readRegularFile(dir / "fine", 5);
    EXPECT_TRUE(fine.ok());
    EXPECT_EQ(fine.text, "hello");
}

TEST(FileWriter, RefusesFifosAndDevicesWithoutBlockingOrTruncatingThem) {
    test::TempFolder dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FileWriter writer;
    // Without a reader, a plain open for writing would wait and a non-blocking one would fail with
    // ENXIO; the message must name the file type in either case.
    EXPECT_EQ(writer.open(fifo), fifo.string() + " is not a regular file"); // no reader
    // With a reader waiting, opening would succeed: it must still be refused.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(writer.open(fifo), fifo.string() + " is not a regular file");
    ::close(reader);
    EXPECT_EQ(writer.open("/dev/null"), "/dev/null is not a regular file");
    EXPECT_FALSE(writer.isOpen());

    // The old text is longer than the new one, so a missing truncation would leave its tail behind
    // "new".
    put(dir / "old", "a much longer old text");
    ASSERT_EQ(writer.open(dir / "old"), "");
    writer.write("new");
    EXPECT_EQ(writer.close(), "");
    EXPECT_EQ(contents(dir / "old"), "new");
}

TEST(FileWriter, AFailedWriteIsReportedAtClose) {
    test::TempFolder dir;
    const fs::path file = dir / "trace";
    EXPECT_EQ(withFileSizeLimit(100,
                                [&] {
                                    FileWriter writer;
                                    if (!writer.open(file).empty()) return 10;
                                    // The first 60 bytes fit under the limit of 100, while the
                                    // second 60 would reach 120. The short write after that must
                                    // not hide the failure, which close still has to report.
                                    writer.write(std::string(60, 'a'));
                                    writer.write(std::string(60, 'b'));
                                    writer.write("more");
                                    const std::string problem = writer.close();
                                    return problem.find("cannot be written (File too large)") !=
                                                   std::string::npos
                                               ? 0
                                               : 11;
                                }),
              0);
}

TEST(WriteFileAtomically, ReplacesOnlyPlainFilesAndKeepsTheOldOnFailure) {
    test::TempFolder dir;
    const fs::path file = dir / "data.json";
    EXPECT_EQ(writeFileAtomically(file, "first"), "");
    EXPECT_EQ(contents(file), "first");
    EXPECT_EQ(writeFileAtomically(file, "second", {.sync = true, .mode = 0600}), "");
    EXPECT_EQ(contents(file), "second");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(writeFileAtomically(fifo, "x"), fifo.string() + " is not a regular file");
    // Renaming a finished temporary over the FIFO would have succeeded and left a plain file in
    // its place, so the kind is checked as well as the message.
    EXPECT_TRUE(fs::is_fifo(fifo));

    EXPECT_EQ(withFileSizeLimit(
                  100,
                  [&] {
                      // The 500 bytes exceed the child's limit of 100. The child works in the same
                      // folder, so the parent can check below what the failure left there.
                      const std::string problem = writeFileAtomically(file, std::string(500, 'z'));
                      return problem == "cannot write " + file.string() + ": File too large" ? 0
                                                                                             : 1;
                  }),
              0);
    EXPECT_EQ(contents(file), "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    // The two entries are data.json and the FIFO.
    EXPECT_EQ(entries, 2) << "a temporary file was left behind";
}

TEST(WriteFileAtomically, TwoWritersNeverShowAReaderAnEmptyFile) {
    test::TempFolder dir;
    const fs::path file = dir / "prefs.json";
    ASSERT_EQ(writeFileAtomically(file, "{\"a\": 1}\n"), "");
    std::atomic<bool> stop = false;
    // Both writers and the reader add to this counter, so it has to be atomic. It is compared only
    // after all three have been joined.
    std::atomic<int> failures = 0;
    auto writer = [&](const char* text) {
        for (int i = 0; i < 300; ++i)
            if (!writeFileAtomically(file, text).empty()) ++failures;
    };
    std::thread reader([&] {
        // Both texts are non-empty and far below 1000 bytes, so any empty or failed read means
        // that a replacement was visible halfway.
        while (!stop)
            if (const ReadResult read = readRegularFile(file, 1000);
                !read.ok() || read.text.empty())
                ++failures;
    });
    std::thread one(writer, "{\"a\": 1}\n");
    std::thread two(writer, "{\"a\": 2}\n");
    one.join();
    two.join();
    // The reader is stopped only after both writers have finished, so it overlaps all 600
    // replacements.
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
}

TEST(RemoveStaleTemporaries, RemovesWhatGoneProcessesLeftAndNothingElse) {
    test::TempFolder dir;
    // The child ends at once and is then waited for; until that wait its process id would still
    // exist, and its files would not count as left behind.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string self = std::to_string(::getpid());
    const std::string dead = std::to_string(gone);
    for (const std::string& name : std::vector<std::string>{
             "level.navmesh.tmp-" + dead + "-1a2b", "level.navmesh.tmp-" + self + "-3c4d",
             "menu.navmesh.tmp-" + dead + "-5e", std::string("level.navmesh"),
             "prefs.json.tmp-" + dead + "-77", "other.tmp-" + dead + "-1"})
        put(dir / name, "x");

    // Two names have both a target ending in .navmesh and the dead process id. The file of this
    // running process, the finished file and the other targets have to stay.
    EXPECT_EQ(removeStaleTemporaries(dir.path(), ".navmesh"), 2);
    EXPECT_FALSE(fs::exists(dir / ("level.navmesh.tmp-" + dead + "-1a2b")));
    EXPECT_FALSE(fs::exists(dir / ("menu.navmesh.tmp-" + dead + "-5e")));
    EXPECT_TRUE(fs::exists(dir / ("level.navmesh.tmp-" + self + "-3c4d"))); // still being written
    EXPECT_TRUE(fs::exists(dir / "level.navmesh"));
    EXPECT_TRUE(fs::exists(dir / ("other.tmp-" + dead + "-1")));

    // A full file name works as the ending too, and a folder that does not exist counts as nothing
    // removed.
    EXPECT_EQ(removeStaleTemporaries(dir.path(), "prefs.json"), 1);
    EXPECT_EQ(removeStaleTemporaries(dir / "missing", ".navmesh"), 0);
}

} // namespace
} // namespace hf::files
