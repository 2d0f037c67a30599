#pragma once
// A fresh temporary folder for one test, named after the running test and removed when it ends.

#include <filesystem>
#include <string>

namespace test_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::string Sub(const std::string& relative) const { return (path / relative).string(); }
    // Writes `text` to `relative`, making the folders on the way. Throws when it cannot.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path;
};

} // namespace test_support
