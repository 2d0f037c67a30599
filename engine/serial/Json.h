#pragma once
// JSON reading and writing for every type with a field list, and the record helpers that saved
// records and remote settings go through. Heavy (pulls in nlohmann and glm): include it from .cpp
// files and tests only, and keep headers on the light engine/serial/Fields.h.

#include "engine/serial/Fields.h"
#include "engine/serial/JsonContainers.h"
#include "engine/serial/JsonCore.h"
#include "engine/serial/JsonGlm.h"
#include "engine/serial/JsonScalars.h"
#include "engine/serial/JsonText.h"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Shortest text that reads back to exactly `value`: "0.8", "3", "2.5", "1e-07", "-0", "nan".
std::string FormatFloat(float value);

// Record as JSON text: compact (no spaces or line breaks) for storage, or indented by four
// spaces for the few texts people read. Throws SerialError on a value JSON cannot hold (a NaN
// or infinite float, a string that is not UTF-8), naming the field, so the record stored before
// stays in place instead of being replaced by one that cannot be read back.
template <HasFields T>
std::string WriteRecord(const T& value, bool indented = false) {
    const Json json = ToJson(value);
    return indented ? json.dump(4) : json.dump();
}

namespace serial_detail {

// Parses record text through ParseJsonText. Empty or whitespace-only text is ok and leaves `out`
// null; malformed text (nesting past MaxJsonDepth and numbers past double range included), or
// valid JSON that is not an object, is not ok.
ReadResult ParseRecordText(std::string_view text, Json& out);

} // namespace serial_detail

// A record type may declare, beside its field list and in its own namespace,
//     std::string CheckRecord(const T& record);
// returning "" for a record that makes sense and else the problem ("savedResources[1].count: -5
// is negative"): values of the right JSON kind that no game state can hold. ReadRecord then
// refuses such a text like any other bad value.
template <class T>
concept HasRecordCheck = requires(const T& record) {
    { CheckRecord(record) } -> std::convertible_to<std::string>;
};

// Overwrites `into` from record text by the record rules (missing members keep their values,
// unknown ones are ignored). All or nothing: on any error `into` is left exactly as it was,
// because the read goes into a copy that replaces `into` only when the whole text fitted (and
// passed the type's CheckRecord, when it has one). Empty or whitespace-only text is ok and
// changes nothing (a key never written reads as "").
template <HasFields T>
ReadResult ReadRecord(std::string_view text, T& into) {
    static_assert(std::copyable<T>, "ReadRecord reads into a copy: the record must be copyable");
    Json json;
    if (ReadResult parsed = serial_detail::ParseRecordText(text, json); !parsed || json.is_null()) {
        return parsed;
    }
    try {
        T copy = into;
        ReadContext context;
        ReadJson(json, copy, context);
        if constexpr (HasRecordCheck<T>) {
            if (std::string problem = CheckRecord(std::as_const(copy)); !problem.empty()) {
                return {false, std::move(problem)};
            }
        }
        into = std::move(copy);
    } catch (const SerialError& error) {
        return {false, error.what()};
    } catch (const nlohmann::json::exception& error) {
        // Only a codec that skipped its kind checks lets one through; still not a crash.
        return {false, error.what()};
    }
    return {};
}

} // namespace engine
