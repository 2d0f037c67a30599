/*
 * Loads a settings file in stages, from existence and file kind through reading and parsing to the
 * check for an object at the top. Each stage that fails ends in ThrowFileError with its own
 * message, so a caller gets either a JSON object or an exception.
 */
#include "sdk/JsonFile.h"

#include <fmt/format.h>

#include "engine/serial/TextFile.h"

#include <stdexcept>

namespace sdk::detail {

void ThrowFileError(const std::filesystem::path& file, std::string_view problem) {
    std::string line = fmt::format("{}: {}", file.string(), problem);
    // Flattening covers the path as well as the problem, since a file name may itself contain a
    // line break.
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    throw std::runtime_error(line);
}

engine::Json ReadJsonObjectFile(const std::filesystem::path& file, std::string_view what,
                                engine::RepeatedMembers repeated) {
    // Passing an error code keeps these queries from throwing their own exceptions; a path that
    // cannot be examined counts as missing, and the code itself is not reported.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        ThrowFileError(file, fmt::format("the {} is missing", what));
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        ThrowFileError(file, fmt::format("the {} is not a regular file", what));
    }
    engine::TextFileResult read = engine::ReadTextFile(file, engine::MaxInputFileBytes);
    if (!read) {
        ThrowFileError(file, fmt::format("the {} {}", what, read.problem));
    }

    engine::Json json;
    if (engine::ReadResult parsed = engine::ParseJsonText(read.text, json, repeated); !parsed) {
        ThrowFileError(file, fmt::format("the {} is not valid JSON ({})", what, parsed.error));
    }
    if (!json.is_object()) {
        // Only the kind is named: a file holding [1, 2] gives "must hold a JSON object, found an
        // array", without its contents.
        ThrowFileError(file, fmt::format("the {} must hold a JSON object, found {}", what,
                                         DescribeKind(json)));
    }
    return json;
}

std::string DescribeKind(const engine::Json& value) {
    switch (value.type()) {
    case engine::Json::value_t::null:
        return "null";
    case engine::Json::value_t::boolean:
        return "a boolean";
    case engine::Json::value_t::number_integer:
    // The library stores signed and unsigned integers as separate kinds; 5 and -5 both read as "an
    // integer", while 5.0 is "a number".
    case engine::Json::value_t::number_unsigned:
        return "an integer";
    case engine::Json::value_t::number_float:
        return "a number";
    case engine::Json::value_t::string:
        return "a string";
    case engine::Json::value_t::array:
        return "an array";
    case engine::Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

} // namespace sdk::detail
