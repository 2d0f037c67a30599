/*
 * Copies the missing files of one key from the server folder into the cache, a limited number of
 * bytes per frame. Start installs a hook that calls Step each frame; Step spends the frame's byte
 * budget through StepFile, and CompleteFile checks a file and gives it its final name. Success and
 * failure both end in Finish, which closes the streams, removes the hook and runs the callbacks.
 * The index of the current file moves on only after a successful rename, so it names the file
 * whose temporary copy a failure has to delete.
 */
#include "engine/content/RemoteContentDownload.h"

#include "engine/content/RemoteContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path CachePathOf(const RemoteFile& file) {
    return RemoteContent::CacheFolder() / fs::path(file.path);
}

std::uint64_t nextSerial = 1;

} // namespace

// Each download writes under its own temporary name, so two downloads of one file never write
// into the same temporary file.
fs::path RemoteContentDownload::PartPathOf(const RemoteFile& file) const {
    fs::path path = CachePathOf(file);
    // Appended to the file name without a separator: "a.json" becomes "a.json.part3" for serial 3.
    // Staying in the same folder makes the later rename a plain change of name.
    path += ".part" + std::to_string(serial);
    return path;
}

// Walks the chain of nested exceptions from the outside in. A failure made by Fail takes two
// turns: the RemoteContentError on top, then the RemoteProviderError inside it. One made by
// FailPlain has nothing nested and gives no value, as does a null pointer.
std::optional<std::string> FindWebRequestError(const std::exception_ptr& failure) {
    std::exception_ptr link = failure;
    while (link) {
        try {
            // Rethrowing is the only way to look at the type behind an exception_ptr. The provider
            // handler must stand before the std::exception one, which would otherwise take it.
            std::rethrow_exception(link);
        } catch (const RemoteProviderError& provider) {
            return provider.WebRequestError();
        } catch (const std::exception& other) {
            // Cleared first, so the loop ends when nothing is nested; a nested exception is caught
            // below and becomes the next link.
            link = nullptr;
            try {
                std::rethrow_if_nested(other);
            } catch (...) {
                link = std::current_exception();
            }
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

RemoteContentDownload::RemoteContentDownload(std::string contentKey,
                                             std::vector<RemoteFile> missing,
                                             std::string startFailure)
    : key(std::move(contentKey)), files(std::move(missing)),
      pendingFailure(std::move(startFailure)), serial(nextSerial++) {
    for (const RemoteFile& file : files) {
        totalBytes += file.size;
    }
}

RemoteContentDownload::~RemoteContentDownload() = default;

float RemoteContentDownload::Progress() const {
    if (totalBytes == 0) {
        // With nothing to fetch there is no ratio to form, so progress jumps from 0 to 1 when the
        // download ends.
        return done ? 1.0f : 0.0f;
    }
    return static_cast<float>(static_cast<double>(downloadedBytes) /
                              static_cast<double>(totalBytes));
}

std::string RemoteContentDownload::ErrorText() const {
    if (!failure) {
        return "";
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // Gives the outermost message only, such as "download of remote content 'Location_2'
        // failed"; FindWebRequestError finds the request's text further in.
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

void RemoteContentDownload::WhenDone(std::function<void(RemoteContentDownload&)> callback) {
    if (done) {
        // Runs within this call, so an exception reaches the caller, whereas Finish logs those of
        // waiting callbacks.
        callback(*this);
        return;
    }
    callbacks.push_back(std::move(callback));
}

// The object must already be owned by a shared_ptr, or the weak pointer is empty and the hook
// removes itself. No file is touched before the hook first runs.
void RemoteContentDownload::Start() {
    // The hook holds the download weakly: a download nobody holds any more removes its hook.
    std::weak_ptr<RemoteContentDownload> weak = weak_from_this();
    auto id = std::make_shared<int>(0);
    hookId = Engine::Get().AddHook(
        FramePhase::AfterRoutines,
        [weak, id] {
            if (auto self = weak.lock()) {
                self->Step();
            } else {
                Engine::Get().RemoveHook(*id);
            }
        },
        "remote content download '" + key + "'");
    *id = hookId;
}

void RemoteContentDownload::Fail(const std::string& fileText, const std::string& requestError) {
    try {
        // The inner throw is needed because throw_with_nested attaches the exception being handled
        // at that moment. The outer handler keeps the pair without letting it leave this method.
        try {
            throw RemoteProviderError(fileText + ": " + requestError, requestError);
        } catch (...) {
            std::throw_with_nested(
                RemoteContentError("download of remote content '" + key + "' failed"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    Finish();
}

// For failures that are not the server's: without a RemoteProviderError inside, they carry no
// web-request text.
void RemoteContentDownload::FailPlain(const std::string& text) {
    failure = std::make_exception_ptr(RemoteContentError(text));
    Finish();
}

void RemoteContentDownload::Finish() {
    if (target.is_open()) {
        target.close();
    }
    if (source.is_open()) {
        source.close();
    }
    // The streams are closed first because some platforms refuse to delete an open file. Files
    // completed earlier keep their final names, so a new download of the key fetches only the
    // rest. The index test covers downloads that failed with an empty list.
    if (failure && current < files.size()) {
        std::error_code ignored;
        fs::remove(PartPathOf(files[current]), ignored);
    }
    // Set before the callbacks run, so a WhenDone made from inside one is called at once and does
    // not join the list.
    done = true;
    if (hookId != 0 && Engine::IsRunning()) {
        Engine::Get().RemoveHook(hookId);
    }
    hookId = 0;
    auto self = weak_from_this().lock(); // callbacks may drop the last other owner
    // Finished from the frame loop: a throwing callback is logged, as a lifecycle callback's
    // exception is, and the callbacks after it still run.
    const auto report = [this](const char* error) {
        Log::Error("a completion callback of the download of remote content '{}' failed: {}", key,
                   error);
    };
    OnCompleted.RaiseGuarded(report, *this);
    // Moved out, so each callback runs once and the loop does not walk a member that a callback
    // could reach.
    auto pending = std::move(callbacks);
    for (auto& callback : pending) {
        try {
            callback(*this);
        } catch (const std::exception& e) {
            report(e.what());
        } catch (...) {
            report("an exception of unknown type");
        }
    }
}

void RemoteContentDownload::Step() {
    if (done) {
        return;
    }
    const RemoteContentSettings& settings = RemoteContent::Settings();
    if (!pendingFailure.empty()) {
        FailPlain(pendingFailure);
        return;
    }
    // Applies only when something is missing: a fully cached key succeeds even while the server is
    // unreachable.
    if (!files.empty() && settings.unreachable) {
        Fail(files[current].path, RemoteContent::UnreachableText);
        return;
    }
    if (!files.empty() && !settings.failWith.empty()) {
        Fail(files[current].path, settings.failWith);
        return;
    }
    // At least one byte, since a budget of 0 would never get anywhere. Files share the budget:
    // with 262,144 bytes per frame, files of 1,834 and 300,000 bytes take 1,834 and 260,310 in the
    // first frame and the last 39,690 in the second.
    std::uint64_t budget = std::max<std::uint64_t>(settings.bytesPerFrame, 1);
    while (!done && current < files.size() && budget > 0) {
        if (!StepFile(budget)) {
            return; // failed
        }
    }
    // Also reached in the first step when the list is empty, which is how the download of a cached
    // key ends.
    if (!done && current == files.size()) {
        Finish();
    }
}

// Reads up to `budget` bytes of the current file; false after a failure.
bool RemoteContentDownload::StepFile(std::uint64_t& budget) {
    const RemoteFile& file = files[current];
    if (!opened) {
        source.open(RemoteContent::ServerFolder() / fs::path(file.path), std::ios::binary);
        if (!source) {
            Fail(file.path, "HTTP/1.1 404 Not Found");
            return false;
        }
        // The error is not looked at, because a folder that could not be made shows up when the
        // target fails to open.
        std::error_code made;
        fs::create_directories(PartPathOf(file).parent_path(), made);
        target.open(PartPathOf(file), std::ios::binary | std::ios::trunc);
        if (!target) {
            FailPlain("remote content '" + key + "': cannot write " + PartPathOf(file).string());
            return false;
        }
        opened = true;
        currentBytes = 0;
    }
    std::array<char, 16 * 1024> buffer{};
    while (budget > 0) {
        // One byte past the catalogue's size is read so that a longer file is caught.
        const std::uint64_t wanted =
            std::min<std::uint64_t>({budget, buffer.size(), file.size + 1 - currentBytes});
        source.read(buffer.data(), static_cast<std::streamsize>(wanted));
        const auto got = static_cast<std::uint64_t>(source.gcount());
        if (got == 0) {
            return CompleteFile();
        }
        currentBytes += got;
        // Tested before writing, so the surplus byte reaches neither the temporary file nor the
        // progress count.
        if (currentBytes > file.size) {
            Fail(file.path, "the server's file is larger than the catalogue says");
            return false;
        }
        target.write(buffer.data(), static_cast<std::streamsize>(got));
        downloadedBytes += got;
        budget -= got;
        // Completes the file in this frame even if the budget is now spent. If another byte
        // follows, the next read picks it up and the size test fails the download.
        if (currentBytes == file.size && source.peek() == std::ifstream::traits_type::eof()) {
            return CompleteFile();
        }
    }
    // The budget is spent but the file is not finished; both streams stay open and the next frame
    // continues from here.
    return true;
}

// The current file is read whole: verify it, then move it to its own name.
bool RemoteContentDownload::CompleteFile() {
    const RemoteFile& file = files[current];
    source.close();
    target.close();
    opened = false;
    // The target is tested after closing because buffered bytes may fail to be written only then.
    // A server file that ends early is caught by the count, as in "received 1000 of 1834 bytes".
    if (!target || currentBytes != file.size) {
        Fail(file.path, "received " + std::to_string(currentBytes) + " of " +
                            std::to_string(file.size) + " bytes");
        return false;
    }
    // Hashes the temporary file as stored on disk, so errors in writing are caught as well as a
    // wrong source.
    if (Sha256OfFile(PartPathOf(file)) != file.sha256) {
        Fail(file.path, "SHA-256 digest does not match the catalogue; the file is refused");
        return false;
    }
    std::error_code renamed;
    fs::rename(PartPathOf(file), CachePathOf(file), renamed);
    if (renamed) {
        FailPlain("remote content '" + key + "': cannot store " + file.path + ": " +
                  renamed.message());
        return false;
    }
    ++current;
    return true;
}

} // namespace engine
