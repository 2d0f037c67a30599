// Errors, member paths and record text parsing: the parts of reading that are not about any one
// kind of value.

#include "engine/serial/Json.h"

#include <fmt/core.h>

#include <string>
#include <utility>

namespace engine {

namespace {

// "outer" + "inner" as one path: a member after something gets a dot, an index does not.
std::string JoinPath(std::string outer, const std::string& inner) {
    if (!inner.empty()) {
        if (inner.front() != '[') {
            outer += '.';
        }
        outer += inner;
    }
    return outer;
}

} // namespace

SerialError::SerialError(std::string atPath, std::string description)
    : std::runtime_error(atPath.empty() ? description : atPath + ": " + description),
      path(std::move(atPath)), problem(std::move(description)) {}

SerialError SerialError::WithinMember(std::string_view name) const {
    return SerialError(JoinPath(std::string(name), path), problem);
}

SerialError SerialError::WithinIndex(std::size_t index) const {
    // fmt rather than string concatenation: GCC 12 at -O3 raises a false -Wrestrict on
    // "[" + std::to_string(index) + "]".
    return SerialError(JoinPath(fmt::format("[{}]", index), path), problem);
}

ScopedPath::ScopedPath(ReadContext& owner, std::string_view member)
    : context(owner), previousLength(owner.path.size()) {
    if (!context.path.empty()) {
        context.path += '.';
    }
    context.path += member;
}

ScopedPath::ScopedPath(ReadContext& owner, std::size_t index)
    : context(owner), previousLength(owner.path.size()) {
    context.path += '[';
    context.path += std::to_string(index);
    context.path += ']';
}

std::string DescribeJsonKind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "nothing";
}

void ThrowReadError(const ReadContext& context, std::string problem) {
    throw SerialError(context.path, std::move(problem));
}

void ThrowTypeMismatch(const ReadContext& context, std::string_view expected, const Json& found) {
    ThrowReadError(context,
                   "expected " + std::string(expected) + ", found " + DescribeJsonKind(found));
}

namespace serial_detail {

void ExpectArrayOfSize(const Json& in, std::size_t size, const ReadContext& context) {
    if (!in.is_array()) {
        ThrowTypeMismatch(context, "an array of " + std::to_string(size), in);
    }
    if (in.size() != size) {
        ThrowReadError(context, "expected an array of " + std::to_string(size) + ", found " +
                                    std::to_string(in.size()) + " elements");
    }
}

ReadResult ParseRecordText(std::string_view text, Json& out) {
    // JSON's own whitespace; anything else is for the parser to judge.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        out = nullptr;
        return {};
    }
    if (ReadResult parsed = ParseJsonText(text, out); !parsed) {
        return {false, "malformed JSON: " + parsed.error};
    }
    if (!out.is_object()) {
        const std::string kind = DescribeJsonKind(out);
        out = nullptr;
        return {false, "expected an object, found " + kind};
    }
    return {};
}

} // namespace serial_detail

} // namespace engine
