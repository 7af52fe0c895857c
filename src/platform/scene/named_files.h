// The JSON files of a folder by the name each declares under one key ("name" for scenes, "piece"
// for pieces): a name from a script, a scene file or the command line is never a path.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hf {

struct NamedFiles {
    std::map<std::string, std::filesystem::path> files;
    std::vector<std::string> errors;     // of the folder and of names declared twice
    std::vector<std::string> unreadable; // why each file without a readable name has none
    // Each name declared twice, with the error that says so: such a file is never loaded,
    // since neither is the one meant.
    std::multimap<std::string, std::string> clashes;
};

// `noun` names what the files hold in errors ("scene", "piece"). A folder that is not there holds
// no files and is an error only when `mustExist`.
NamedFiles findNamedFiles(const std::filesystem::path& folder,
                          const std::string& key,
                          const std::string& noun,
                          bool mustExist);

// The folder's .json files in name order.
std::vector<std::filesystem::path> jsonFilesOf(const std::filesystem::path& folder,
                                               const std::string& noun,
                                               std::vector<std::string>& errors);

} // namespace hf
