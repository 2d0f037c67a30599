#pragma once
// Every file below a folder with its bytes, for tests that check that something changed nothing
// on disk (no file renamed, made, removed or rewritten). Header-only.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace test_support {

// Relative path -> bytes for each regular file; folders appear with the text "<folder>". A
// folder that does not exist gives an empty map.
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code failed;
    if (!std::filesystem::is_directory(folder, failed)) {
        return files;
    }
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = std::filesystem::relative(item.path(), folder).string();
        if (item.is_directory()) {
            files[name] = "<folder>";
            continue;
        }
        std::ifstream in(item.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

} // namespace test_support
