#pragma once
// Reading the SDK stand-in's small JSON settings files, with one-line errors that name the file.
// Internal to sdk/ (its header pulls in the JSON library, a private dependency).

#include "engine/serial/Json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sdk::detail {

// Throws std::runtime_error("<file>: <problem>"), newlines in the problem flattened to spaces so
// that the runner prints exactly one line.
[[noreturn]] void ThrowFileError(const std::filesystem::path& file, std::string_view problem);

// The file parsed as a JSON object through the engine's parser of outside text. `what` names the
// file's role in the errors ("SDK settings file"). Throws (ThrowFileError) when the file is
// missing, unreadable, not JSON (numbers past double range and nesting past the engine's depth
// limit included), past engine::MaxInputFileBytes, or not an object; with RepeatedMembers::Refused
// also when a member name comes twice in one object. Errors never quote the file's values: a
// settings file may hold a key.
engine::Json
ReadJsonObjectFile(const std::filesystem::path& file, std::string_view what,
                   engine::RepeatedMembers repeated = engine::RepeatedMembers::LastWins);

// "a string", "an integer", ...: the kind of a value, for wrong-type errors.
std::string DescribeKind(const engine::Json& value);

} // namespace sdk::detail
