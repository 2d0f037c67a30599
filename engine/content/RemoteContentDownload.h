#pragma once
// RemoteContentDownload: one download of a key's files, run one chunk per frame.
//
// - TotalBytes() is what the key lacked when the download began; DownloadedBytes() grows chunk by
//   chunk; Progress() is their share (1 when there was nothing to download).
// - Done when every file is in the cache or at the first failure; nothing more happens after it.
//   OnCompleted is raised once, when it is done; WhenDone runs its callback then, or at once
//   when the download is already done.
// - A failure holds an exception chain: a RemoteContentError naming the key, nesting (for network
//   faults, missing server files and digest mismatches) a RemoteProviderError whose
//   WebRequestError() is the request's error text. FindWebRequestError walks the chain.

#include "engine/content/RemoteContentCatalogue.h"
#include "engine/core/Event.h"
#include "engine/routine/Waits.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class RemoteContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The failure of the provider that fetched a file: a web request that did not succeed.
class RemoteProviderError : public std::runtime_error {
public:
    RemoteProviderError(const std::string& what, std::string requestError)
        : std::runtime_error(what), webRequestError(std::move(requestError)) {}
    const std::string& WebRequestError() const { return webRequestError; }

private:
    std::string webRequestError;
};

// The web-request error text of the first RemoteProviderError in the chain, if any.
std::optional<std::string> FindWebRequestError(const std::exception_ptr& failure);

class RemoteContentDownload final : public AsyncOperation,
                                    public std::enable_shared_from_this<RemoteContentDownload> {
public:
    // Made by RemoteContent::DownloadDependencies.
    RemoteContentDownload(std::string key, std::vector<RemoteFile> missing,
                          std::string startFailure);
    ~RemoteContentDownload() override;
    RemoteContentDownload(const RemoteContentDownload&) = delete;
    RemoteContentDownload& operator=(const RemoteContentDownload&) = delete;

    const std::string& Key() const { return key; }
    bool IsDone() const override { return done; }
    bool Failed() const { return failure != nullptr; }
    std::uint64_t TotalBytes() const { return totalBytes; }
    std::uint64_t DownloadedBytes() const { return downloadedBytes; }
    float Progress() const;
    // The failure's chain; null while running and after a success.
    std::exception_ptr Exception() const { return failure; }
    // The outer failure's text; "" while running and after a success.
    std::string ErrorText() const;

    Event<RemoteContentDownload&> OnCompleted;
    void WhenDone(std::function<void(RemoteContentDownload&)> callback);

    // Engine hook: one frame of work.
    void Step();
    // Registers Step as an engine hook until done.
    void Start();

private:
    void Fail(const std::string& fileText, const std::string& requestError);
    void FailPlain(const std::string& text);
    void Finish();
    bool StepFile(std::uint64_t& budget);
    bool CompleteFile();
    std::filesystem::path PartPathOf(const RemoteFile& file) const;

    std::string key;
    std::vector<RemoteFile> files;
    std::string pendingFailure;
    std::size_t current = 0;
    std::uint64_t currentBytes = 0;
    std::ifstream source;
    std::ofstream target;
    bool opened = false;
    std::uint64_t totalBytes = 0;
    std::uint64_t downloadedBytes = 0;
    bool done = false;
    std::exception_ptr failure;
    std::vector<std::function<void(RemoteContentDownload&)>> callbacks;
    std::uint64_t serial = 0;
    int hookId = 0;
};

} // namespace engine
