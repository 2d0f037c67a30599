#pragma once
// Shared sizes and frame length for the engine benchmarks. Every benchmark is read as a ratio
// against its baseline from the same run: absolute times depend on the machine and on how the
// benchmark library was built.

namespace bench {

inline constexpr int kWorkers = 10'000;
inline constexpr double kFrame = 1.0 / 60.0;

// Destroys the engine the update benchmarks share, for benchmarks that make their own.
void ReleaseUpdateWorld();

} // namespace bench
