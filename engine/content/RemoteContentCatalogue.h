#pragma once
// The remote-content catalogue: which content scenes can be downloaded and what they are made of.
//
//   content/remote/catalog.json
//     { "scenes": [ { "key": "Location_2", "scene": "Location_2/Location_2.scene.json",
//                     "files": [ { "path": "Location_2/Location_2.scene.json", "size": 1834,
//                                  "sha256": "9f86d0…" } ] } ] }
//
// A key names one downloadable scene; "scene" is the scene file among its "files". Every path is
// relative to the server folder (and, once downloaded, to the cache folder), uses "/" and may
// not be absolute, empty or contain a ".." part: the catalogue is outside input. A broken
// catalogue is refused whole with one RemoteCatalogueError naming the file and the entry.
// Digests are 64 hexadecimal digits (either case; kept in lower case).

#include "engine/core/RelativePath.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class RemoteCatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RemoteFile {
    std::string path;
    std::uint64_t size = 0;
    std::string sha256;
};

struct RemoteEntry {
    std::string key;
    std::string scenePath;
    std::vector<RemoteFile> files;
};

class RemoteCatalogue {
public:
    // Reads and checks a catalogue file; throws RemoteCatalogueError.
    static RemoteCatalogue Read(const std::filesystem::path& file);
    // Checks a catalogue text; `label` names it in errors. Throws RemoteCatalogueError.
    static RemoteCatalogue Parse(const std::string& text, const std::string& label);

    const std::vector<RemoteEntry>& Entries() const { return entries; }
    // The entry of a key, or null.
    const RemoteEntry* Find(const std::string& key) const;

private:
    std::vector<RemoteEntry> entries;
};

// True for a relative path of plain parts: not empty, not absolute, no "." or ".." part, no "\",
// no empty part (engine/core/RelativePath.h, shared with the other readers of outside paths).
inline bool IsSafeRemotePath(const std::string& path) {
    return IsPlainRelativePath(path);
}

// The SHA-256 digest of a file as 64 lower-case hexadecimal digits; "" when it cannot be read.
std::string Sha256OfFile(const std::filesystem::path& file);
// The SHA-256 digest of a text, the same way.
std::string Sha256OfText(const std::string& text);

} // namespace engine
