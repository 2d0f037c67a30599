#pragma once
// Memory for coroutine frames. Routines are many, small and short-lived, and the frame phase
// resumes thousands of them per frame: frames of one size taken from contiguous blocks keep the
// routines that were started together next to each other in memory, where a heap scatters them
// among everything else allocated meanwhile.
//
// Main thread only, like the scheduler. Blocks are kept for the life of the process and freed
// frames are reused by size class. Under AddressSanitizer the pool steps aside (plain operator
// new), so that a use of a destroyed frame is still caught.

#include <cstddef>

namespace engine::detail {

void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

} // namespace engine::detail
