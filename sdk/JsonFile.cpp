#include "sdk/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sdk::detail {

namespace {

// 1-based line and column of a byte offset, so a parse error points into the file without
// quoting it (the parser's own message echoes the text it last read).
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

} // namespace

void ThrowFileError(const std::filesystem::path& file, std::string_view problem) {
    std::string line = fmt::format("{}: {}", file.string(), problem);
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    throw std::runtime_error(line);
}

nlohmann::json ReadJsonObjectFile(const std::filesystem::path& file, std::string_view what) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        ThrowFileError(file, fmt::format("the {} is missing", what));
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        ThrowFileError(file, fmt::format("the {} is not a regular file", what));
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        ThrowFileError(file, fmt::format("cannot read the {}", what));
    }
    std::string text = buffer.str();

    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is one past the offending character.
        auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        ThrowFileError(
            file, fmt::format("the {} is not valid JSON (line {}, column {})", what, line, column));
    }
    if (!json.is_object()) {
        ThrowFileError(file, fmt::format("the {} must hold a JSON object, found {}", what,
                                         DescribeKind(json)));
    }
    return json;
}

std::string DescribeKind(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

} // namespace sdk::detail
