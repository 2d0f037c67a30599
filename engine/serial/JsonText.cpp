// The one parser of outside JSON text: nlohmann's parser feeding a document builder of our own,
// which stops at MaxJsonDepth and keeps the place and kind of a failure instead of throwing.

#include "engine/serial/JsonText.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Where the reader stands in the text: the counting iterator below writes it on every step, so
// that a handler that stops the parse (a repeated member) can say where.
struct Cursor {
    const char* begin = nullptr;
    const char* at = nullptr;
};

// A pointer into the text that records how far the parser has read. nlohmann's lexer reads
// through any forward iterator of chars, one byte at a time.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at_, Cursor* cursor_) : at(at_), cursor(cursor_) {}
    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        cursor->at = at;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
    bool operator!=(const CountingIterator& other) const { return at != other.at; }

private:
    const char* at = nullptr;
    Cursor* cursor = nullptr;
};

// Builds the document as nlohmann's own builder does, in linear time, with a depth limit. Every
// handler returns false to stop the parse.
//
// Hazard: an ordered object finds a member by walking its members, so building one member by
// member through operator[] costs n^2/2 key comparisons (a 200,000-member object: minutes). New
// members are appended to the object's storage directly instead, and an object past a few
// members gets a hash index of its names for the repeated-member check.
class BoundedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    BoundedBuilder(Json& into, RepeatedMembers repeated_, const Cursor& cursor_)
        : root(into), repeated(repeated_), cursor(cursor_) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(number_integer_t value) { return Put(value); }
    bool number_unsigned(number_unsigned_t value) { return Put(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Put(value); }
    bool string(string_t& value) { return Put(std::move(value)); }
    bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*count*/) { return Open(Json::object()); }
    bool key(string_t& name) {
        Frame& frame = open.back();
        Json::object_t& members = frame.value->get_ref<Json::object_t&>();
        if (const std::optional<std::size_t> found = Find(frame, members, name)) {
            if (repeated == RepeatedMembers::Refused) {
                repeatedName = name;
                repeatedAt = static_cast<std::size_t>(cursor.at - cursor.begin);
                return false;
            }
            // As nlohmann's builder: the first place, the last value.
            slot = &(members.begin() + static_cast<std::ptrdiff_t>(*found))->second;
            return true;
        }
        if (frame.index) {
            frame.index->emplace(name, members.size());
        }
        members.Json::object_t::Container::emplace_back(std::move(name), nullptr);
        slot = &members.back().second;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*count*/) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const Json::exception& error) {
        failedAt = position;
        failureId = error.id;
        failure = error.what();
        return false;
    }

    bool tooDeep = false;
    std::size_t failedAt = 0;
    int failureId = 0;
    std::string failure;
    std::optional<std::string> repeatedName;
    std::size_t repeatedAt = 0; // bytes read when the repeated name was seen

private:
    // An object gets its index once it has this many members; below it a walk is cheaper.
    static constexpr std::size_t IndexFrom = 16;

    struct Frame {
        Json* value = nullptr;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };

    static std::optional<std::size_t> Find(Frame& frame, const Json::object_t& members,
                                           const std::string& name) {
        if (!frame.index && members.size() >= IndexFrom) {
            frame.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            std::size_t at = 0;
            for (const auto& member : members) {
                frame.index->emplace(member.first, at++);
            }
        }
        if (frame.index) {
            const auto found = frame.index->find(name);
            return found != frame.index->end() ? std::optional<std::size_t>(found->second)
                                               : std::nullopt;
        }
        const auto found =
            std::find_if(members.begin(), members.end(),
                         [&name](const auto& member) { return member.first == name; });
        return found != members.end()
                   ? std::optional<std::size_t>(static_cast<std::size_t>(found - members.begin()))
                   : std::nullopt;
    }

    // Where the next value goes: the root, the end of the innermost array, or the member of the
    // innermost object named by the last key.
    Json* Place(Json&& value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *open.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *slot = std::move(value);
        return slot;
    }

    template <class V>
    bool Put(V&& value) {
        Place(Json(std::forward<V>(value)));
        return true;
    }

    bool Open(Json&& container) {
        if (open.size() >= MaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        Json* placed = Place(std::move(container));
        open.push_back(Frame{placed, nullptr});
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    Json& root;
    RepeatedMembers repeated;
    const Cursor& cursor;
    std::vector<Frame> open;
    Json* slot = nullptr;
};

struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Line and column (both from 1) of the last byte the parser read before it stopped, the one at
// fault; the end of the text counts as the byte just past its last one.
TextPlace PlaceOf(std::string_view text, std::size_t bytesRead) {
    const std::size_t last = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
    TextPlace place;
    for (std::size_t i = 0; i < last; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

// The offset just past the bracket that opens level MaxJsonDepth + 1. The parser agrees with
// this scan about strings up to the point where it stopped, so the scan finds that bracket.
std::size_t OffsetPastDepth(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxJsonDepth) {
                return i + 1;
            }
        } else if (c == ']' || c == '}') {
            depth = depth > 0 ? depth - 1 : 0;
        }
    }
    return text.size();
}

// The parser's own description of a syntax error, without its exception id, its position (said
// once, our way) and the text it last read (which may be a secret).
std::string SyntaxProblem(std::string message) {
    if (const auto end = message.find("] ");
        !message.empty() && message.front() == '[' && end != std::string::npos) {
        message.erase(0, end + 2);
    }
    if (message.rfind("parse error", 0) == 0) {
        if (const auto colon = message.find(": "); colon != std::string::npos) {
            message.erase(0, colon + 2);
        }
    }
    if (const auto quoted = message.find("; last read:"); quoted != std::string::npos) {
        message.erase(quoted);
    }
    return message;
}

// A member name as a refusal shows it: quoted, escaped onto one line, cut short.
std::string QuotedName(const std::string& name) {
    constexpr std::size_t Longest = 40;
    const std::string shown = name.size() > Longest ? name.substr(0, Longest) + "..." : name;
    return Json(shown).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// nlohmann's id of "number overflow" among its out_of_range errors.
constexpr int NumberOverflowId = 406;

} // namespace

ReadResult ParseJsonText(std::string_view text, Json& out, RepeatedMembers repeated) {
    Json document;
    Cursor cursor{text.data(), text.data()};
    BoundedBuilder builder(document, repeated, cursor);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(CountingIterator(text.data(), &cursor),
                                 CountingIterator(text.data() + text.size(), &cursor), &builder);
    } catch (const Json::exception& error) {
        // The builder reports through parse_error; this is only for a path that throws anyway.
        builder.failedAt = 0;
        builder.failureId = error.id;
        builder.failure = error.what();
    }
    if (parsed && builder.failure.empty()) {
        out = std::move(document);
        return {};
    }
    out = nullptr;
    std::size_t offset = builder.failedAt;
    std::string problem;
    if (builder.tooDeep) {
        offset = OffsetPastDepth(text);
        problem = fmt::format("nested deeper than {} levels", MaxJsonDepth);
    } else if (builder.repeatedName) {
        offset = builder.repeatedAt;
        problem = fmt::format("the member {} is repeated in one object",
                              QuotedName(*builder.repeatedName));
    } else if (builder.failureId == NumberOverflowId) {
        problem = "a number beyond the range of a double";
    } else if (!builder.failure.empty()) {
        problem = SyntaxProblem(builder.failure);
    } else {
        problem = "the parser stopped";
    }
    const TextPlace place = PlaceOf(text, offset);
    return {false, fmt::format("parse error at line {}, column {}: {}", place.line, place.column,
                               problem)};
}

std::optional<std::int64_t> IntegerIn(const Json& value, std::int64_t min, std::int64_t max) {
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        if (max < 0 || raw > static_cast<std::uint64_t>(max)) {
            return std::nullopt;
        }
        const auto number = static_cast<std::int64_t>(raw);
        return number >= min ? std::optional<std::int64_t>(number) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= min && number <= max ? std::optional<std::int64_t>(number) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace engine
