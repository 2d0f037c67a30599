// The broadphase of trigger sensing: a hashed uniform grid over compact proxy records, its cell
// size chosen by its owner for the colliders it lists.
//
// Sensing is bound by memory, not arithmetic: a tree walk or a box test that reaches into a
// collider's entry misses the cache at every step. Here every cell keeps a copy of the boxes of
// the proxies it lists, so a lookup reads a few contiguous lists and nothing else; a move that
// stays in the same cells only rewrites those copies.
//
// Invariants:
//   - a live proxy is listed exactly once, with its current box, in every cell of its cell range,
//     or (when its box is too large or not finite) in `oversize` and in no cell;
//   - a lookup reports a proxy only from the first cell shared by the proxy's and the lookup's
//     ranges, so a proxy over many cells is reported once without any mark to clear.
//   - a freed slot has a null entry and is listed nowhere; slots are reused, never moved, so an
//     entry's proxy index stays valid for as long as the proxy lives.

#include "engine/physics/PhysicsWorld.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace engine::physics_detail {

namespace {

// A box spanning more cells than this is kept out of the grid and tested on every lookup.
constexpr std::int64_t kMaxCells = 64;
// Cell coordinates stay far inside int32 (and their key packing) below this.
constexpr float kMaxCoordinate = 1.0e9f;

bool Touch(glm::vec3 aMin, glm::vec3 aMax, glm::vec3 bMin, glm::vec3 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}

struct CellRange {
    glm::ivec3 min{0};
    glm::ivec3 max{-1};
    bool oversize = false;

    // At most kMaxCells for a range in the grid (RangeOf makes anything larger oversize).
    std::int64_t Count() const {
        return std::int64_t{max.x - min.x + 1} * (max.y - min.y + 1) * (max.z - min.z + 1);
    }
    friend bool operator==(const CellRange& a, const CellRange& b) {
        return a.oversize == b.oversize && (a.oversize || (a.min == b.min && a.max == b.max));
    }
};

// Rejects NaN too: every comparison with it is false.
bool Finite(glm::vec3 v) {
    return std::abs(v.x) < kMaxCoordinate && std::abs(v.y) < kMaxCoordinate &&
           std::abs(v.z) < kMaxCoordinate;
}

// The cell of one coordinate, in 64 bits: the cell counts of a box near kMaxCoordinate on every
// axis multiply far past 64 bits, so no product is formed before each span is known to be small.
std::int64_t CellOf(float coordinate, float cellSize) {
    // Half a cell off the origin: flat worlds keep their colliders around y = 0, where a cell
    // boundary would put nearly every one of them into two layers of cells.
    return static_cast<std::int64_t>(std::floor(static_cast<double>(coordinate) / cellSize + 0.5));
}

CellRange RangeOf(glm::vec3 min, glm::vec3 max, float cellSize) {
    CellRange range;
    if (!Finite(min) || !Finite(max)) {
        range.oversize = true;
        return range;
    }
    std::int64_t count = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const std::int64_t low = CellOf(min[axis], cellSize);
        const std::int64_t high = CellOf(max[axis], cellSize);
        const std::int64_t span = high - low + 1;
        // A span of at most kMaxCells keeps the running product within kMaxCells².
        if (span < 1 || span > kMaxCells || (count *= span) > kMaxCells) {
            range.oversize = true;
            return range;
        }
        // Within int32: |coordinate| < kMaxCoordinate.
        range.min[axis] = static_cast<int>(low);
        range.max[axis] = static_cast<int>(high);
    }
    return range;
}

std::uint64_t KeyOf(int x, int y, int z) {
    // 21 bits per axis. Far cells can share a key (coordinates reach beyond 2^21); that only
    // adds candidates, which the box test rejects.
    auto bits = [](int v) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)) & 0x1fffffu;
    };
    return bits(x) | (bits(y) << 21) | (bits(z) << 42);
}

template <typename Visit>
void ForEachCell(const CellRange& range, Visit&& visit) {
    for (int z = range.min.z; z <= range.max.z; ++z) {
        for (int y = range.min.y; y <= range.max.y; ++y) {
            for (int x = range.min.x; x <= range.max.x; ++x) {
                visit(KeyOf(x, y, z));
            }
        }
    }
}

} // namespace

struct Broadphase::Impl {
    explicit Impl(float size) : cellSize(size) {}
    float cellSize;
    struct Proxy {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        ColliderEntry* entry = nullptr; // null for a free slot
        CellRange cells;
    };
    // A proxy as one cell (or the oversize list) keeps it.
    struct Record {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        glm::ivec3 firstCell{0};
        std::uint32_t index = 0;
        ColliderEntry* entry = nullptr;
    };
    std::vector<Proxy> proxies;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<std::uint64_t, std::vector<Record>> grid;
    std::vector<Record> oversize;

    static Record* Find(std::vector<Record>& list, std::uint32_t index) {
        for (Record& record : list) {
            if (record.index == index) {
                return &record;
            }
        }
        return nullptr;
    }

    static void Drop(std::vector<Record>& list, std::uint32_t index) {
        if (Record* record = Find(list, index)) {
            *record = list.back();
            list.pop_back();
        }
    }

    Record RecordOf(std::uint32_t index) const {
        const Proxy& proxy = proxies[index];
        return {proxy.min, proxy.max, proxy.cells.min, index, proxy.entry};
    }

    void List(std::uint32_t index) {
        const CellRange& range = proxies[index].cells;
        Record record = RecordOf(index);
        if (range.oversize) {
            oversize.push_back(record);
            return;
        }
        ForEachCell(range, [&](std::uint64_t key) { grid[key].push_back(record); });
    }

    void Unlist(std::uint32_t index) {
        const CellRange& range = proxies[index].cells;
        if (range.oversize) {
            Drop(oversize, index);
            return;
        }
        ForEachCell(range, [&](std::uint64_t key) {
            auto cell = grid.find(key);
            if (cell != grid.end()) {
                Drop(cell->second, index);
                if (cell->second.empty()) {
                    grid.erase(cell);
                }
            }
        });
    }

    // Rewrites the listed copies of a proxy whose cells stayed the same.
    void Refresh(std::uint32_t index) {
        const Proxy& proxy = proxies[index];
        auto rewrite = [&](std::vector<Record>& list) {
            if (Record* record = Find(list, index)) {
                record->min = proxy.min;
                record->max = proxy.max;
            }
        };
        if (proxy.cells.oversize) {
            rewrite(oversize);
            return;
        }
        ForEachCell(proxy.cells, [&](std::uint64_t key) {
            auto cell = grid.find(key);
            if (cell != grid.end()) {
                rewrite(cell->second);
            }
        });
    }
};

Broadphase::Broadphase(float cellSize) : impl(std::make_unique<Impl>(cellSize)) {}
Broadphase::~Broadphase() = default;

void Broadphase::Place(ColliderEntry& entry) {
    glm::vec3 min = entry.fatMin;
    glm::vec3 max = entry.fatMax;
    CellRange range = RangeOf(min, max, impl->cellSize);
    if (entry.proxy == kNoProxy) {
        std::uint32_t index = 0;
        if (!impl->freeSlots.empty()) {
            index = impl->freeSlots.back();
            impl->freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(impl->proxies.size());
            impl->proxies.emplace_back();
        }
        impl->proxies[index] = {min, max, &entry, range};
        impl->List(index);
        entry.proxy = index;
        return;
    }
    Impl::Proxy& proxy = impl->proxies[entry.proxy];
    proxy.min = min;
    proxy.max = max;
    if (proxy.cells == range) {
        impl->Refresh(entry.proxy);
        return;
    }
    impl->Unlist(entry.proxy);
    proxy.cells = range;
    impl->List(entry.proxy);
}

void Broadphase::Remove(ColliderEntry& entry) {
    if (entry.proxy == kNoProxy) {
        return;
    }
    impl->Unlist(entry.proxy);
    impl->proxies[entry.proxy] = {};
    impl->freeSlots.push_back(entry.proxy);
    entry.proxy = kNoProxy;
}

void Broadphase::Query(glm::vec3 min, glm::vec3 max, std::vector<Candidate>& out) const {
    CellRange range = RangeOf(min, max, impl->cellSize);
    auto live = static_cast<std::int64_t>(impl->proxies.size() - impl->freeSlots.size());
    if (range.oversize || range.Count() > live) {
        // Reading every proxy is cheaper than visiting more cells than there are proxies.
        for (const Impl::Proxy& proxy : impl->proxies) {
            if (proxy.entry != nullptr && Touch(proxy.min, proxy.max, min, max)) {
                out.push_back({proxy.entry, proxy.min, proxy.max});
            }
        }
        return;
    }
    for (int z = range.min.z; z <= range.max.z; ++z) {
        for (int y = range.min.y; y <= range.max.y; ++y) {
            for (int x = range.min.x; x <= range.max.x; ++x) {
                auto cell = impl->grid.find(KeyOf(x, y, z));
                if (cell == impl->grid.end()) {
                    continue;
                }
                const glm::ivec3 here(x, y, z);
                for (const Impl::Record& record : cell->second) {
                    if (Touch(record.min, record.max, min, max) &&
                        glm::max(record.firstCell, range.min) == here) {
                        out.push_back({record.entry, record.min, record.max});
                    }
                }
            }
        }
    }
    for (const Impl::Record& record : impl->oversize) {
        if (Touch(record.min, record.max, min, max)) {
            out.push_back({record.entry, record.min, record.max});
        }
    }
}

} // namespace engine::physics_detail
