// Reading and writing single values: the kind and range checks that keep a wrong member from
// reaching nlohmann's own conversions (which throw type_error, or silently truncate).

#include "engine/serial/Json.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace engine {

namespace {

// 2^63 and 2^64 are exact doubles; every double strictly below them (and at or above -2^63)
// converts to a 64-bit integer without undefined behaviour.
constexpr double twoTo63 = 9223372036854775808.0;
constexpr double twoTo64 = 18446744073709551616.0;

// Doubles from here up round to infinity as floats (FLT_MAX plus half its ulp, 2^128 - 2^103).
// Below it they round to at most FLT_MAX, which is how FLT_MAX's own shortest text, read as a
// double a little above FLT_MAX, comes back as FLT_MAX.
const double floatOverflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

[[noreturn]] void ThrowOutOfRange(const Json& in, const std::string& range,
                                  const ReadContext& context) {
    ThrowReadError(context, fmt::format("expected an integer from {}, found {}", range, in.dump()));
}

// A float member for an integer field: accepted only when it is a whole number.
double WholeNumber(const Json& in, const ReadContext& context) {
    const double value = in.get<double>();
    if (std::trunc(value) != value) {
        ThrowReadError(context, "expected an integer, found " + in.dump());
    }
    return value;
}

// Offset of the first byte that does not start a well-formed UTF-8 sequence, or npos. Overlong
// forms, surrogates and code points past U+10FFFF are ill-formed, as nlohmann's dump judges.
std::size_t FindInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80; // allowed range of the second byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (text.size() - i < length) {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return i;
            }
        }
        i += length;
    }
    return std::string_view::npos;
}

} // namespace

std::string FormatFloat(float value) {
    return fmt::format("{}", value);
}

namespace serial_detail {

bool ReadBool(const Json& in, const ReadContext& context) {
    if (!in.is_boolean()) {
        ThrowTypeMismatch(context, "a boolean", in);
    }
    return in.get<bool>();
}

std::int64_t ReadSigned(const Json& in, std::int64_t min, std::int64_t max,
                        const ReadContext& context) {
    const auto outOfRange = [&] {
        ThrowOutOfRange(in, fmt::format("{} to {}", min, max), context);
    };
    std::int64_t value = 0;
    if (in.is_number_unsigned()) {
        // The parser stores every non-negative integer as unsigned.
        const auto raw = in.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(max)) {
            outOfRange();
        }
        value = static_cast<std::int64_t>(raw);
    } else if (in.is_number_integer()) {
        value = in.get<std::int64_t>();
    } else if (in.is_number_float()) {
        const double whole = WholeNumber(in, context);
        if (whole < -twoTo63 || whole >= twoTo63) {
            outOfRange();
        }
        value = static_cast<std::int64_t>(whole);
    } else {
        ThrowTypeMismatch(context, "an integer", in);
    }
    if (value < min || value > max) {
        outOfRange();
    }
    return value;
}

std::uint64_t ReadUnsigned(const Json& in, std::uint64_t max, const ReadContext& context) {
    const auto outOfRange = [&] {
        ThrowOutOfRange(in, fmt::format("0 to {}", max), context);
    };
    std::uint64_t value = 0;
    if (in.is_number_unsigned()) {
        value = in.get<std::uint64_t>();
    } else if (in.is_number_integer()) {
        const auto raw = in.get<std::int64_t>();
        if (raw < 0) {
            outOfRange();
        }
        value = static_cast<std::uint64_t>(raw);
    } else if (in.is_number_float()) {
        const double whole = WholeNumber(in, context);
        if (whole < 0.0 || whole >= twoTo64) {
            outOfRange();
        }
        value = static_cast<std::uint64_t>(whole);
    } else {
        ThrowTypeMismatch(context, "an integer", in);
    }
    if (value > max) {
        outOfRange();
    }
    return value;
}

float ReadFloat(const Json& in, const ReadContext& context) {
    if (in.is_number_float()) {
        const double value = in.get<double>();
        // Converting a double beyond float range is undefined behaviour, not infinity.
        if (std::fabs(value) >= floatOverflow) {
            ThrowReadError(context, "expected a number within float range, found " + in.dump());
        }
        return static_cast<float>(value);
    }
    if (in.is_number_unsigned()) {
        return static_cast<float>(in.get<std::uint64_t>());
    }
    if (in.is_number_integer()) {
        return static_cast<float>(in.get<std::int64_t>());
    }
    ThrowTypeMismatch(context, "a number", in);
}

double ReadDouble(const Json& in, const ReadContext& context) {
    if (!in.is_number()) {
        ThrowTypeMismatch(context, "a number", in);
    }
    return in.get<double>();
}

void ReadString(const Json& in, std::string& into, const ReadContext& context) {
    if (!in.is_string()) {
        ThrowTypeMismatch(context, "a string", in);
    }
    into = in.get_ref<const std::string&>();
}

void WriteFloat(Json& out, float value) {
    if (!std::isfinite(value)) {
        throw SerialError("", fmt::format("cannot write {}: JSON numbers are finite", value));
    }
    // The shortest float text, stored as the double it denotes: nlohmann then prints that double
    // by its own shortest text, which is the same digits. Widening the float directly would
    // print all the digits of its binary value instead (0.800000011920929).
    const std::string text = FormatFloat(value); // short enough to stay in the string itself
    double widened = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), widened);
    out = widened;
}

void WriteDouble(Json& out, double value) {
    if (!std::isfinite(value)) {
        throw SerialError("", fmt::format("cannot write {}: JSON numbers are finite", value));
    }
    out = value;
}

void WriteString(Json& out, const std::string& value) {
    if (const auto bad = FindInvalidUtf8(value); bad != std::string_view::npos) {
        throw SerialError("", fmt::format("text is not valid UTF-8 (bad byte at offset {})", bad));
    }
    out = value;
}

} // namespace serial_detail

} // namespace engine
