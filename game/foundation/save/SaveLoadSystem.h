#pragma once
// The one path by which records reach the preference store: a record is written as compact JSON
// under a string key, and read back over a fresh default instance.
//
// Flush rule: nothing reaches the disk in the middle of a frame. A save marks a flush due when the
// game time (scaled seconds since start) is past the next flush time, which starts at 0 and is
// then set 60 s ahead; ForseSave marks one due at once. The store is flushed once, by an engine
// end-of-frame hook, at the end of a frame in which a flush was marked due. So the first save
// after time 0 flushes at that frame's end, after that at most one save-made flush happens per
// minute of game time, and every forced save of a frame shares one flush. Nothing flushes on a
// timer or at quit (the runner's own flush after the last frame keeps what teardown wrote).
//
// Why at the frame's end: the store's flush is one transaction, and everything written since the
// last flush goes into it. A step that moves value (a paid batch with the payer's inventory, an
// opening with its tiles, a claim with its grant) is written within one frame, so the disk holds
// it whole or not at all; a flush in the middle of the step (the payer's forced save, before the
// receiver had saved) would leave half of it on disk for a crash to keep. A step that must span
// frames writes its whole stored outcome in its first frame and only shows the rest (flights,
// counters): presentation may lag the stored truth, never lead it.
//
// A stored text that cannot be read (malformed, or a member of the wrong type) is never lost to
// its owner's next save: the first time it fails to read, before the caller can write the key
// again, its text is copied aside under key + "_Unreadable" (an earlier, different copy keeps its
// place and this one takes "_Unreadable_2", and so on; the same text is copied once). Each failed
// read is logged with its key and the copy's, and the caller gets the record's defaults.
//
// This header pulls in the JSON serializer: include it from .cpp files.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Json.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <string>
#include <string_view>
#include <utility>

class SaveLoadSystem final : public engine::Component {
public:
    static constexpr float saveCD = 60.0f;

    template <class T>
    static void Save(std::string_view key, const T& data) {
        SaveText(key, engine::WriteRecord(data));
    }

    // A new T overwritten from the text stored under the key; T's defaults when the key is
    // missing or its text cannot be read.
    template <class T>
    static T Load(std::string_view key) {
        T value{};
        std::string text = LoadText(key);
        if (engine::ReadResult read = engine::ReadRecord(text, value); !read) {
            SetAsideUnreadable(key, text, read.error);
            return T{};
        }
        return value;
    }

    // Reads the record under the key into `value`; false, leaving `value` alone, when the key is
    // missing or its text cannot be read (which is then set aside and logged as for Load). For
    // callers that must tell a stored record from the defaults, such as one-shot migrations.
    template <class T>
    static bool TryLoad(std::string_view key, T& value) {
        if (!HasKey(key)) {
            return false;
        }
        T read{};
        std::string text = LoadText(key);
        if (engine::ReadResult result = engine::ReadRecord(text, read); !result) {
            SetAsideUnreadable(key, text, result.error);
            return false;
        }
        value = std::move(read);
        return true;
    }

    // Marks a flush due: the store flushes at the end of this frame, with every other write of
    // the frame (outside a running frame: at the end of the next one, or the runner's last flush).
    static void ForseSave();

    static constexpr const char* UnreadableSuffix = "_Unreadable";

    // Stores the text and marks a flush due when the minute has passed.
    static void SaveText(std::string_view key, std::string text);
    static std::string LoadText(std::string_view key);
    static bool HasKey(std::string_view key);

    static SaveLoadSystem& Instance();
    double NextSaveTime() const { return nextSaveTime; }
    // A flush is due at the end of this frame.
    bool FlushDue() const { return flushDue; }

    void OnDestroyed() override;

private:
    // The end-of-frame hook: one flush when one is due.
    void FlushIfDue();

    static void SetAsideUnreadable(std::string_view key, const std::string& text,
                                   const std::string& error);

    static inline engine::Ref<SaveLoadSystem> instance;
    double nextSaveTime = 0.0;
    bool flushDue = false;
    int flushHook = 0;
};
RECORD_NO_FIELDS(SaveLoadSystem);
