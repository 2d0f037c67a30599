#pragma once
// Codecs for single values: bool, integers, float, double, strings and enumerations.
//
// Integers are exact over the whole 64-bit range, signed and unsigned. A value outside the
// field's range is an error, never wrapped or clamped. A JSON number with a fraction part is an
// error for an integer field, but an integral one such as 3.0 or 1e3 is accepted: hand-edited
// remote settings and some tools write whole numbers that way, and refusing them would throw
// away the whole text for no loss of information.
//
// Floats are written as the shortest decimal text that reads back to the same float (0.8f is
// 0.8, not 0.800000011920929); integral floats keep a ".0" (3.0f is 3.0) so that the text still
// says the field is fractional. NaN and infinities cannot be written: JSON has no such numbers,
// and writing null instead would make the whole record unreadable later.

#include "engine/serial/JsonCore.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

namespace serial_detail {

bool ReadBool(const Json& in, const ReadContext& context);
std::int64_t ReadSigned(const Json& in, std::int64_t min, std::int64_t max,
                        const ReadContext& context);
std::uint64_t ReadUnsigned(const Json& in, std::uint64_t max, const ReadContext& context);
float ReadFloat(const Json& in, const ReadContext& context);
double ReadDouble(const Json& in, const ReadContext& context);
void ReadString(const Json& in, std::string& into, const ReadContext& context);

void WriteFloat(Json& out, float value);
void WriteDouble(Json& out, double value);
void WriteString(Json& out, const std::string& value);

template <class T>
concept CodecInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class T>
concept Enumeration = std::is_enum_v<T>;

} // namespace serial_detail

template <>
struct JsonCodec<bool> {
    static void Write(Json& out, bool value) { out = value; }
    static void Read(const Json& in, bool& value, ReadContext& context) {
        value = serial_detail::ReadBool(in, context);
    }
};

// Every integer type but bool, char types included (they are numbers here, not text).
template <serial_detail::CodecInteger T>
struct JsonCodec<T> {
    static void Write(Json& out, T value) {
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<std::int64_t>(value);
        } else {
            out = static_cast<std::uint64_t>(value);
        }
    }
    static void Read(const Json& in, T& value, ReadContext& context) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_signed_v<T>) {
            value = static_cast<T>(
                serial_detail::ReadSigned(in, Limits::min(), Limits::max(), context));
        } else {
            value = static_cast<T>(serial_detail::ReadUnsigned(in, Limits::max(), context));
        }
    }
};

template <>
struct JsonCodec<float> {
    static void Write(Json& out, float value) { serial_detail::WriteFloat(out, value); }
    static void Read(const Json& in, float& value, ReadContext& context) {
        value = serial_detail::ReadFloat(in, context);
    }
};

template <>
struct JsonCodec<double> {
    static void Write(Json& out, double value) { serial_detail::WriteDouble(out, value); }
    static void Read(const Json& in, double& value, ReadContext& context) {
        value = serial_detail::ReadDouble(in, context);
    }
};

// Strings must be valid UTF-8 to be written: the check runs here, where the error can still
// name the field, rather than in the final dump.
template <>
struct JsonCodec<std::string> {
    static void Write(Json& out, const std::string& value) {
        serial_detail::WriteString(out, value);
    }
    static void Read(const Json& in, std::string& value, ReadContext& context) {
        serial_detail::ReadString(in, value, context);
    }
};

// Enumerations travel as their underlying integer, with that integer's range check. A number
// that names no enumerator is accepted: the list of enumerators is not known here, and a newer
// build may have added values an older one reads.
template <serial_detail::Enumeration T>
struct JsonCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static void Write(Json& out, T value) {
        JsonCodec<Underlying>::Write(out, static_cast<Underlying>(value));
    }
    static void Read(const Json& in, T& value, ReadContext& context) {
        Underlying raw{};
        JsonCodec<Underlying>::Read(in, raw, context);
        value = static_cast<T>(raw);
    }
};

} // namespace engine
