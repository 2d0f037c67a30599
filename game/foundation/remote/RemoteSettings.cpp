#include "game/foundation/remote/RemoteSettings.h"

#include "engine/core/Log.h"

#include <set>
#include <string>
#include <utility>

namespace {

// The fields reported so far this run; std::less<> so that a string_view looks up without a copy.
std::set<std::string, std::less<>>& ReportedFields() {
    static std::set<std::string, std::less<>> fields;
    return fields;
}

} // namespace

void RemoteSettings::ForgetReports() {
    ReportedFields().clear();
}

void RemoteSettings::ReportUnreadable(std::string_view fieldName,
                                      std::string_view problem) noexcept {
    try {
        auto& reported = ReportedFields();
        if (reported.find(fieldName) != reported.end()) {
            return;
        }
        reported.emplace(fieldName);
        engine::Log::Error(
            "remote setting '{}' cannot be read ({}); the editor values stay in force", fieldName,
            problem);
    } catch (...) {
        // Logging is best effort here: the caller has been told false already.
    }
}

void RemoteSettings::ReportRejected(std::string_view fieldName, std::string_view member,
                                    std::string_view problem) noexcept {
    try {
        // Field names carry no '.', so these keys never meet the unreadable-text reports.
        std::string key = std::string(fieldName) + "." + std::string(member);
        if (!ReportedFields().insert(std::move(key)).second) {
            return;
        }
        engine::Log::Error("remote setting '{}': {} {}; the editor value stays in force", fieldName,
                           member, problem);
    } catch (...) {
        // Best effort, as above: the reader has already kept its value.
    }
}
