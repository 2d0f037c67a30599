#include "engine/routine/FramePool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_FRAME_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_FRAME_POOL_OFF 1
#endif
#endif

namespace engine::detail {

#ifdef ENGINE_FRAME_POOL_OFF

void* AllocateFrame(std::size_t size) {
    return ::operator new(size);
}
void FreeFrame(void* frame, std::size_t /*size*/) noexcept {
    ::operator delete(frame);
}

#else

namespace {

constexpr std::size_t Granule = 64; // one cache line per step of size
constexpr std::size_t Classes = 16; // frames up to 1 KiB are pooled
constexpr std::size_t BlockBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

class Pool {
public:
    void* Take(std::size_t sizeClass) {
        FreeSlot*& head = free[sizeClass];
        if (head == nullptr) {
            Refill(sizeClass);
        }
        FreeSlot* slot = head;
        head = slot->next;
        return slot;
    }

    void Give(void* frame, std::size_t sizeClass) noexcept {
        auto* slot = static_cast<FreeSlot*>(frame);
        slot->next = free[sizeClass];
        free[sizeClass] = slot;
    }

private:
    // Carves a new block into slots, linked in address order so that consecutive allocations
    // are consecutive in memory.
    void Refill(std::size_t sizeClass) {
        const std::size_t slotBytes = (sizeClass + 1) * Granule;
        auto block = std::make_unique<std::byte[]>(BlockBytes);
        std::byte* base = block.get();
        const std::size_t count = BlockBytes / slotBytes;
        FreeSlot* head = free[sizeClass];
        for (std::size_t i = count; i-- > 0;) {
            auto* slot = reinterpret_cast<FreeSlot*>(base + i * slotBytes);
            slot->next = head;
            head = slot;
        }
        free[sizeClass] = head;
        blocks.push_back(std::move(block));
    }

    std::array<FreeSlot*, Classes> free{};
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

Pool& FramePoolInstance() {
    // Never destroyed: frames may still be freed while other statics are torn down.
    static Pool* pool = new Pool();
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule - 1;
}

} // namespace

void* AllocateFrame(std::size_t size) {
    if (size == 0 || size > Classes * Granule) {
        return ::operator new(size);
    }
    return FramePoolInstance().Take(ClassOf(size));
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) {
        return;
    }
    if (size == 0 || size > Classes * Granule) {
        ::operator delete(frame);
        return;
    }
    FramePoolInstance().Give(frame, ClassOf(size));
}

#endif

} // namespace engine::detail
