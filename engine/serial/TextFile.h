#pragma once
// Reading a whole file that comes from outside the program (an input script, an SDK settings
// file, a content file) into memory, refusing what is not a plain file of sensible size. Without
// these checks a path such as /dev/zero grows the text until memory runs out, and a FIFO blocks
// the reader for good without a word.
//
// The file is opened without blocking (a FIFO or a device opens and is then refused by its
// kind), must be a regular file, and may hold at most `maxBytes`; a file that grows while it is
// read is cut off at maxBytes + 1 and refused too. Links are followed: a person may well point at
// their script through one.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Far above any input script or settings file a person writes (the bundled ones are a few KB).
inline constexpr std::size_t MaxInputFileBytes = std::size_t{16} << 20;
// Far above any content file (the bundled location scene is about 230 KB).
inline constexpr std::size_t MaxContentFileBytes = std::size_t{64} << 20;

struct TextFileResult {
    bool ok = false;
    std::string text;    // the whole file when ok
    std::string problem; // when not ok, e.g. "is not a regular file" or "is larger than 16 MiB"
    explicit operator bool() const { return ok; }
};

// The file's bytes, or the reason it is refused: "cannot be read: it does not exist", "cannot be
// read: permission denied", "is a folder, not a file", "is not a regular file (a FIFO)", "is
// larger than 16 MiB (N bytes)". The problem never names the file: callers put it in front.
TextFileResult ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace engine
