#pragma once
// What every JSON codec shares: the document type, the error type, the read context with
// its member path, and the JsonCodec customization point. Include "engine/serial/Json.h", not
// this file: a codec used before the header that defines it would silently pick another one or
// fail to compile far away from the cause.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Ordered so that members come out in field-list order, which keeps saved records and content
// files diffable and stable from one save to the next.
using Json = nlohmann::ordered_json;

// Every failure to read or write a value. what() is "path: problem", for example
// "items[2].count: expected an integer, found a string"; a problem at the top level has no path
// and what() is the problem alone.
class SerialError : public std::runtime_error {
public:
    SerialError(std::string atPath, std::string description);

    const std::string& Path() const { return path; }
    const std::string& Problem() const { return problem; }

    // The same error seen from one level further out. Writers use these while unwinding, since
    // writing has no context to carry a path: "count" inside "items[2]" becomes "items[2].count".
    SerialError WithinMember(std::string_view name) const;
    SerialError WithinIndex(std::size_t index) const;

private:
    std::string path;
    std::string problem;
};

// State carried through one read. The content loader derives from it to collect references and
// resolve them once the whole file is read; a codec reaches its own context with dynamic_cast.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    // Member path of the value being read right now, such as "items[2].count" ("" at the top
    // level). Maintained by the readers through ScopedPath; a codec may record it to report a
    // problem found later, e.g. a reference that does not resolve.
    std::string path;
};

// Extends the context's path for the lifetime of the scope and restores it afterwards, also when
// a read throws (the error has already captured the full path by then).
class ScopedPath {
public:
    ScopedPath(ReadContext& owner, std::string_view member);
    ScopedPath(ReadContext& owner, std::size_t index);
    ~ScopedPath() { context.path.resize(previousLength); }

    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    ReadContext& context;
    std::size_t previousLength;
};

// "null", "a boolean", "an integer", "a number", "a string", "an array", "an object".
std::string DescribeJsonKind(const Json& value);

// Throws SerialError at the context's current path.
[[noreturn]] void ThrowReadError(const ReadContext& context, std::string problem);
// Throws "expected <expected>, found <kind of found>", e.g. expected = "an array".
[[noreturn]] void ThrowTypeMismatch(const ReadContext& context, std::string_view expected,
                                    const Json& found);

namespace serial_detail {

// Fails unless `in` is an array of exactly `size` elements.
void ExpectArrayOfSize(const Json& in, std::size_t size, const ReadContext& context);

template <class>
inline constexpr bool NoCodecFor = false;

} // namespace serial_detail

// Customization point. A codec for T provides
//     static void Write(Json& out, const T& value);
//     static void Read(const Json& in, T& value, ReadContext& context);
// Read overwrites `value` from `in` and throws SerialError (use the helpers above) when `in`
// does not fit, never nlohmann's own exceptions: check the JSON kind before reading it, since
// a member of the wrong kind or null makes nlohmann throw type_error. Define JsonCodec<YourType>
// in namespace engine, for one type or a family (template <class T> struct JsonCodec<Ref<T>>,
// narrowed with a requires clause or through the Enable slot), and make it visible before the
// first read or write of the type: a codec seen too late is an ODR violation, not an error.
template <class T, class Enable = void>
struct JsonCodec {
    static_assert(serial_detail::NoCodecFor<T>,
                  "no JsonCodec for this type: give it a field list (RECORD_FIELDS) or "
                  "define engine::JsonCodec<ThisType>");
};

template <class T>
Json ToJson(const T& value) {
    Json out;
    JsonCodec<T>::Write(out, value);
    return out;
}

// Reads `in` into the existing `into`. Throws SerialError; on error `into` may be left partly
// changed, so callers that must not see half a read go through a copy (ReadRecord does).
template <class T>
void ReadJson(const Json& in, T& into, ReadContext& context) {
    JsonCodec<T>::Read(in, into, context);
}

} // namespace engine
