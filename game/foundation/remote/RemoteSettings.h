#pragma once
// The one path by which game code overwrites its settings from a remote text, such as a field of
// the SDK's game-settings record (sdk/ZellKitGameConfig.h):
//
//     RemoteSettings::Overwrite("TrashCanData", ZellKit::gameConfig().TrashCanData, *this);
//
// The text is read by the record rules of the serializer: members present replace the reader's
// values, members absent keep the editor values, unknown members are ignored.
//   * Empty (or whitespace-only) text: nothing changes; true. A remote record that does not
//     carry the field is the normal case, not an error.
//   * Text that is not JSON, is not a JSON object, or holds a member of the wrong type: nothing
//     changes (the read is all or nothing), false, and one error line naming the field. Each
//     field name is reported once per run: a reader asked again with the same bad text does not
//     flood the log.
//   * Never throws.
//
// This header pulls in the JSON serializer (the template below reads through it): include it
// from .cpp files.

#include "engine/serial/Json.h"

#include <exception>
#include <string>
#include <string_view>

class RemoteSettings {
public:
    template <class T>
    static bool Overwrite(std::string_view fieldName, const std::string& text, T& into);

    // For readers that check the values they read: one engine::Log::Error line saying that the
    // member of the field's text is refused (problem) and keeps its editor value, the first time
    // per field and member in a run.
    static void ReportRejected(std::string_view fieldName, std::string_view member,
                               std::string_view problem) noexcept;

    // Forgets which fields were reported; ResetGameRunState calls it at the start of every run.
    static void ForgetReports();

private:
    // One engine::Log::Error line for the field, the first time only.
    static void ReportUnreadable(std::string_view fieldName, std::string_view problem) noexcept;
};

template <class T>
bool RemoteSettings::Overwrite(std::string_view fieldName, const std::string& text, T& into) {
    try {
        const engine::ReadResult read = engine::ReadRecord(text, into);
        if (read) {
            return true;
        }
        ReportUnreadable(fieldName, read.error);
    } catch (const std::exception& error) {
        // ReadRecord reports what it knows as a result; anything else (a codec's own failure,
        // memory) still must not reach the reader, which only wanted its settings.
        ReportUnreadable(fieldName, error.what());
    } catch (...) {
        ReportUnreadable(fieldName, "unknown error");
    }
    return false;
}
