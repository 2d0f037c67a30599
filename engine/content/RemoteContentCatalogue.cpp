/*
 * Turns catalogue text into checked entries and computes the SHA-256 digests that downloads and
 * scene loads are compared with. Read loads the file and passes its text to Parse, which throws at
 * the first broken entry, so a caller gets a whole catalogue or none. Digests from the catalogue
 * are put into the lower case that the hashing helpers produce, which lets the rest of the code
 * compare them as plain strings. Hashing reports trouble by returning "", a value that no accepted
 * catalogue digest can equal.
 */
#include "engine/content/RemoteContentCatalogue.h"

#include "engine/serial/Json.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace engine {

namespace {

std::string Hex(const unsigned char* bytes, unsigned int count) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (unsigned int i = 0; i < count; ++i) {
        // High half first, so the byte 0x9f becomes "9f".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

// Feeds `read` chunks into a SHA-256 digest; `read` returns false when it has no more.
template <class Reader>
std::string Digest(Reader&& read) {
    // Owned by a unique_ptr so that each early return below frees the context.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return "";
    }
    // Input passes through this one buffer, so memory use does not grow with the size of a file.
    std::array<char, 64 * 1024> buffer{};
    std::size_t count = 0;
    while (read(buffer.data(), buffer.size(), count)) {
        if (EVP_DigestUpdate(context.get(), buffer.data(), count) != 1) {
            return "";
        }
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), out.data(), &length) != 1) {
        return "";
    }
    // SHA-256 fills 32 bytes of the larger buffer, which gives 64 digits.
    return Hex(out.data(), length);
}

bool IsDigest(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               // The cast is needed because isxdigit is undefined for negative values, which a
               // plain char above 127 can have.
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return text;
}

// Relies on `fail` throwing: nothing returns after a failed check, and the reads that follow
// assume that the fields exist with the right types.
RemoteFile ReadFileEntry(const Json& file, const std::function<void(const std::string&)>& fail) {
    if (!file.is_object() || !file.contains("path") || !file["path"].is_string() ||
        !file.contains("size") || !file["size"].is_number_unsigned() || !file.contains("sha256") ||
        !file["sha256"].is_string()) {
        fail("each file needs a \"path\", an unsigned \"size\" and a \"sha256\"");
    }
    RemoteFile entry{file["path"].get<std::string>(), file["size"].get<std::uint64_t>(),
                     file["sha256"].get<std::string>()};
    // The path is later appended to both the server and the cache folder, so one such as "../x"
    // would reach outside them.
    if (!IsSafeRemotePath(entry.path)) {
        fail("file path '" + entry.path + "' is not a relative path inside the folder");
    }
    if (!IsDigest(entry.sha256)) {
        fail("file '" + entry.path + "': \"sha256\" must be 64 hexadecimal digits");
    }
    entry.sha256 = Lower(entry.sha256);
    return entry;
}

} // namespace

std::string Sha256OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "";
    }
    // A file of 100,000 bytes arrives as 65,536, then 34,464, then 0, which ends the loop. The
    // short second read sets the stream's fail state but its bytes still count, so gcount decides
    // and not the stream. An empty file has a proper digest, not "".
    return Digest([&in](char* data, std::size_t capacity, std::size_t& count) {
        in.read(data, static_cast<std::streamsize>(capacity));
        count = static_cast<std::size_t>(in.gcount());
        return count > 0;
    });
}

std::string Sha256OfText(const std::string& text) {
    bool given = false;
    return Digest([&](char* data, std::size_t capacity, std::size_t& count) {
        if (given || text.empty()) {
            return false;
        }
        count = std::min(capacity, text.size());
        std::copy_n(text.data(), count, data);
        given = count == text.size();
        return true;
    });
}

RemoteCatalogue RemoteCatalogue::Read(const std::filesystem::path& file) {
    const std::string label = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RemoteCatalogueError(label + ": cannot be read (" + file.string() + ")");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label);
}

RemoteCatalogue RemoteCatalogue::Parse(const std::string& text, const std::string& label) {
    Json document;
    if (ReadResult parsed = ParseJsonText(text, document); !parsed) {
        throw RemoteCatalogueError(label + ": not valid JSON: " + parsed.error);
    }
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
        throw RemoteCatalogueError(label + ": expected an object with a \"scenes\" array");
    }
    RemoteCatalogue catalogue;
    std::set<std::string> keys;
    for (const Json& scene : document["scenes"]) {
        // Counts the entries accepted so far, which is the zero-based position of this scene: a
        // third scene without a key is reported as "scene 2".
        std::string where = "scene " + std::to_string(catalogue.entries.size());
        // Captures `where` by reference, so messages name the key as soon as it has been read.
        auto fail = [&](const std::string& problem) {
            throw RemoteCatalogueError(label + ": " + where + ": " + problem);
        };
        if (!scene.is_object() || !scene.contains("key") || !scene["key"].is_string() ||
            !scene.contains("scene") || !scene["scene"].is_string() || !scene.contains("files") ||
            !scene["files"].is_array()) {
            fail("each scene needs a \"key\", a \"scene\" path and a \"files\" array");
        }
        RemoteEntry entry{scene["key"].get<std::string>(), scene["scene"].get<std::string>(), {}};
        where = "scene '" + entry.key + "'";
        // The empty test comes first; insert then reports a repeat by returning false. Unique keys
        // are what make the first match in Find the only one.
        if (entry.key.empty() || !keys.insert(entry.key).second) {
            fail("the key is empty or repeated");
        }
        for (const Json& file : scene["files"]) {
            entry.files.push_back(ReadFileEntry(file, fail));
        }
        // This also rules out an empty file list, so every accepted entry has at least one file.
        if (std::none_of(entry.files.begin(), entry.files.end(),
                         [&](const RemoteFile& f) { return f.path == entry.scenePath; })) {
            fail("the scene file '" + entry.scenePath + "' is not among its files");
        }
        catalogue.entries.push_back(std::move(entry));
    }
    return catalogue;
}

// The pointer leads into the catalogue's own vector and must not be kept beyond the catalogue.
const RemoteEntry* RemoteCatalogue::Find(const std::string& key) const {
    for (const RemoteEntry& entry : entries) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace engine
