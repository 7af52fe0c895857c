// A folder of its own for one test under the system's temporary folder, named after the test
// (so a leftover can be traced) with a unique end (so parallel runs and builds never meet), and
// removed with everything in it when the object goes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hf::test {

class TempFolder {
public:
    // Named after the running test, and `label` when given.
    explicit TempFolder(std::string_view label = {}) {
        std::string name = "hf-" + testName();
        if (!label.empty()) name += "-" + std::string(label);
        std::string pattern =
            (std::filesystem::temp_directory_path() / (safe(name) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder like " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored; // a test that failed half way must not also throw here
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    static std::string testName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!info) return "test";
        return std::string(info->test_suite_name()) + "." + info->name();
    }
    // A parameterised test's name holds "/", which would make a folder inside the folder; and a
    // long name could pass the file system's limit on one name.
    static std::string safe(std::string name) {
        for (char& c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
            if (!plain) c = '_';
        }
        constexpr std::size_t kLongest = 120;
        if (name.size() > kLongest) name.resize(kLongest);
        return name;
    }

    std::filesystem::path path_;
};

// The whole of a file as text; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace hf::test
