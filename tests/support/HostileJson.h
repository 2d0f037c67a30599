#pragma once
// Texts that outside input can hold and a reader must refuse without crashing: nesting far past
// any depth limit (arrays nested 100,000 deep overflow a recursive copy or dump) and numbers past
// the range of a double.

#include <cstddef>
#include <string>

namespace test_support {

inline constexpr std::size_t HostileDepth = 100000;

// "[[[...]]]", `depth` arrays deep.
inline std::string DeepArrays(std::size_t depth = HostileDepth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A number no double holds.
inline constexpr const char* HugeNumber = "1e400";

} // namespace test_support
