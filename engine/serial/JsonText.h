#pragma once
// Parsing JSON text that comes from outside the program: content files, the build list, the
// remote-content catalogue, stored records, remote settings texts, the SDK stand-in's files and
// the language tables. Every such text goes through ParseJsonText, which never throws for bad
// text and turns each way a text can fail into one description:
//   - malformed text (a syntax error, a bad escape, text cut short, bytes after the value);
//   - a number beyond the range of a double, such as 1e400, which nlohmann reports as an
//     out_of_range exception rather than as a parse error;
//   - nesting deeper than MaxJsonDepth. The parser itself does not recurse, but copying,
//     comparing and dumping a document recurse once per level: a text nested 100,000 deep
//     parses fine and overflows the stack at its first copy;
//   - with RepeatedMembers::Refused, a member name that comes twice in one object (for files a
//     person writes by hand, where the last of two silently winning hides a mistake).
// Parsing takes time linear in the text, also for objects of very many members (an ordered
// object's own insertion is linear per member, so the builder does not use it).
// The description names the line and column and never quotes the text itself, since a settings
// file may hold a key. Callers put the file or store key in front of it.

#include "engine/serial/JsonCore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Far beyond any file we write (the deepest bundled scene nests nine levels), far below what the
// recursive parts of nlohmann take before the stack runs out, sanitizers included.
inline constexpr std::size_t MaxJsonDepth = 128;

// What a member name that comes twice in one object does: the last value wins in the first
// member's place (nlohmann's own rule), or the whole text is refused.
enum class RepeatedMembers { LastWins, Refused };

struct ReadResult {
    bool ok = true;
    std::string error; // what went wrong and where; empty when ok
    explicit operator bool() const { return ok; }
};

// Parses the whole text into `out`. Not ok for malformed text, a number past double range or
// nesting deeper than MaxJsonDepth, with `out` left null and `error` such as "parse error at
// line 3, column 7: syntax error while parsing object key - unexpected '}'; expected string
// literal". Any JSON value is ok, whatever its kind; empty text is malformed.
ReadResult ParseJsonText(std::string_view text, Json& out,
                         RepeatedMembers repeated = RepeatedMembers::LastWins);

// An integer value within [min, max]; nullopt for any other value, a float with or without a
// fraction included. nlohmann's own get<int>() wraps a larger integer around silently.
std::optional<std::int64_t> IntegerIn(const Json& value, std::int64_t min, std::int64_t max);

} // namespace engine
