#pragma once
// A content test with a remote-content server, catalogue and cache in its temporary folder:
// server files are written with their true sizes and digests unless a test says otherwise.

#include "engine/content/RemoteContent.h"
#include "engine/content/RemoteContentCatalogue.h"
#include "engine/content/RemoteContentDownload.h"
#include "tests/engine/content/ContentTestSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace content_tests {

class RemoteContentTest : public ContentTest {
protected:
    struct FileOnServer {
        std::string path;
        std::string text;
    };

    RemoteContentTest() {
        settings.catalogueFile = temp.Path() / "remote" / "catalog.json";
        settings.serverFolder = temp.Path() / "remote" / "server";
        settings.cacheFolder = temp.Path() / "data" / "remote-cache";
        settings.bytesPerFrame = 1 << 20;
    }
    ~RemoteContentTest() override { engine::RemoteContent::Reset(); }

    // Lists a key with its files (the first is its scene) and puts them on the server.
    void AddRemote(const std::string& key, const std::vector<FileOnServer>& files) {
        nlohmann::json list = nlohmann::json::array();
        for (const FileOnServer& file : files) {
            temp.Write("remote/server/" + file.path, file.text);
            list.push_back({{"path", file.path},
                            {"size", file.text.size()},
                            {"sha256", engine::Sha256OfText(file.text)}});
        }
        catalogue["scenes"].push_back(
            {{"key", key}, {"scene", files.front().path}, {"files", list}});
    }
    // Replaces a server file's bytes, leaving the catalogue as it was.
    void ChangeOnServer(const std::string& path, const std::string& text) {
        temp.Write("remote/server/" + path, text);
    }
    // Writes the catalogue, applies the settings and initialises it (one frame).
    void Initialise() {
        temp.Write("remote/catalog.json", catalogue.dump(2));
        engine::RemoteContent::Configure(settings);
        auto operation = engine::RemoteContent::InitializeCatalogue();
        Step();
        ASSERT_TRUE(operation->IsDone());
        ASSERT_FALSE(operation->Failed()) << operation->Error();
    }
    void Step(int frames = 1) { engine.StepFrames(frames, 1.0 / 60.0); }
    // Steps until the download is done (at most `limit` frames); the frames it took.
    int RunToEnd(engine::RemoteContentDownload& download, int limit = 1000) {
        int frames = 0;
        while (!download.IsDone() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    std::filesystem::path Cached(const std::string& path) const {
        return settings.cacheFolder / path;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every file under the cache folder, relative to it, sorted.
    std::vector<std::string> CacheListing() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(settings.cacheFolder)) {
            return names;
        }
        for (const auto& item :
             std::filesystem::recursive_directory_iterator(settings.cacheFolder)) {
            if (item.is_regular_file()) {
                names.push_back(
                    std::filesystem::relative(item.path(), settings.cacheFolder).generic_string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    engine::RemoteContentSettings settings;
    nlohmann::json catalogue = {{"scenes", nlohmann::json::array()}};
};

// A scene file with one probe object per label.
inline std::string ProbeScene(const std::vector<std::string>& labels) {
    std::string objects;
    for (const std::string& label : labels) {
        objects += (objects.empty() ? "" : ", ") + std::string("{ \"id\": \"") + label +
                   "\", \"name\": \"" + label + "\", \"components\": [ { \"type\": " +
                   "\"ContentProbe\", \"fields\": { \"label\": \"" + label + "\" } } ] }";
    }
    return "{ \"objects\": [" + objects + "] }";
}

} // namespace content_tests
