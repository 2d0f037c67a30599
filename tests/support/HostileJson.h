#pragma once
// Texts that outside input can hold and a reader must refuse without crashing: nesting far past
// any depth limit (arrays nested 100,000 deep overflow a recursive copy or dump), numbers past
// the range of a double, and objects so wide that a reader which looks members up one by one
// takes minutes.

#include <cstddef>
#include <string>

namespace test_support {

inline constexpr std::size_t HostileDepth = 100000;

// "[[[...]]]", `depth` arrays deep.
inline std::string DeepArrays(std::size_t depth = HostileDepth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

inline constexpr std::size_t HostileWidth = 200000;

// {"m0":0,"m1":1,...}: an object of `members` distinct members, without the braces when `bare`
// (to put them beside other members).
inline std::string WideMembers(std::size_t members = HostileWidth) {
    std::string text;
    text.reserve(members * 16);
    for (std::size_t i = 0; i < members; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text;
}
inline std::string WideObject(std::size_t members = HostileWidth) {
    return "{" + WideMembers(members) + "}";
}

// A number no double holds.
inline constexpr const char* HugeNumber = "1e400";

} // namespace test_support
