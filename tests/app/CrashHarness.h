#pragma once
// The disk as a crash would leave it. A DiskWatch looks at one data folder's store file after
// every flush of the game's store (the store's flush listener), through a second, read-only
// connection, and keeps what the disk held then: the state a run killed just before the next
// flush leaves behind (the last one is the state the run ended with). A kept state can be written
// into a fresh data folder, so that a second run starts from exactly what that crash left.
//
// DiskState reads the records a scenario's invariant speaks of: the hero's count of a resource,
// a blocker's paid amount and open flag, a tile's open flag, the region's record, the clock's
// stamp. A missing record reads as its defaults (nothing held, closed, not hired), as the game
// itself reads it.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app_tests {

// The bundled content's record keys.
inline constexpr const char* HeroInventoryKey = "player_InventoryData";
inline constexpr const char* PileKey = "slums_yard_pile_BlockerObject";
inline constexpr const char* YardTileKey = "slums_tile_202";
inline constexpr const char* RegionKey = "RegionData";
inline constexpr const char* ClockKey = "UserTimeTracker_7f3a2c";

struct DiskState {
    int flush = 0;      // 1 for the first flush the watch saw
    double time = -1.0; // game time of the flush; -1: after the last frame (the runner's flush)
    std::vector<engine::PreferenceStore::Entry> entries;

    std::optional<nlohmann::json> Record(const std::string& key) const {
        for (const auto& entry : entries) {
            if (entry.key == key) {
                return nlohmann::json::parse(entry.text);
            }
        }
        return std::nullopt;
    }
    // The hero's count of the resource.
    int Held(int type) const { return CountIn(Record(HeroInventoryKey), "savedResources", type); }
    // What the blocker record holds as paid of the resource.
    int Paid(const std::string& key, int type) const {
        const auto record = Record(key);
        int paid = 0;
        if (record && record->contains("addedResource")) {
            for (const auto& row : record->at("addedResource")) {
                paid += row.at("resource") == type ? row.at("count").get<int>() : 0;
            }
        }
        return paid;
    }
    bool Flag(const std::string& key, const std::string& member) const {
        const auto record = Record(key);
        return record && record->value(member, false);
    }
    // The first region record (the slums'), or an empty object.
    nlohmann::json Region() const {
        const auto record = Record(RegionKey);
        if (!record || record->at("regionDataList").empty()) {
            return nlohmann::json::object();
        }
        return record->at("regionDataList").at(0);
    }
    int Stock(int type) const {
        const nlohmann::json region = Region();
        if (!region.contains("resourceData")) {
            return 0;
        }
        int held = 0;
        for (const auto& row : region.at("resourceData").at("savedData")) {
            held += row.at("resourceType") == type ? row.at("resourceCount").get<int>() : 0;
        }
        return held;
    }
    std::size_t Hired() const {
        const nlohmann::json region = Region();
        return region.contains("hiredRegionDrifter") ? region.at("hiredRegionDrifter").size() : 0;
    }
    // The clock's stamp as date-time ticks; 0 when none is stored.
    std::int64_t Stamp() const {
        const auto record = Record(ClockKey);
        return record ? record->value("DateTimeTicks", std::int64_t{0}) : 0;
    }
    // "flush 12 at 10.43 s", for the failure messages.
    std::string Where() const {
        return "flush " + std::to_string(flush) +
               (time < 0.0 ? std::string(" after the last frame")
                           : " at " + std::to_string(time).substr(0, 6) + " s");
    }

private:
    static int CountIn(const std::optional<nlohmann::json>& record, const char* list, int type) {
        int held = 0;
        if (record && record->contains(list)) {
            for (const auto& row : record->at(list)) {
                held += row.at("type") == type ? row.at("count").get<int>() : 0;
            }
        }
        return held;
    }
};

// Watches the store of one data folder from its construction to its destruction.
class DiskWatch {
public:
    explicit DiskWatch(std::filesystem::path data) : folder(std::move(data)) {
        engine::PreferenceStore::SetFlushListener(
            [this](const engine::PreferenceStore& store) { Look(store); });
    }
    ~DiskWatch() { engine::PreferenceStore::SetFlushListener({}); }
    DiskWatch(const DiskWatch&) = delete;
    DiskWatch& operator=(const DiskWatch&) = delete;

    const std::vector<DiskState>& States() const { return states; }
    const DiskState& Last() const { return states.back(); }

private:
    void Look(const engine::PreferenceStore& store) {
        // Only the watched folder: a copy written meanwhile flushes a store of its own.
        if (store.Path().parent_path() != folder) {
            return;
        }
        DiskState state;
        state.flush = static_cast<int>(states.size()) + 1;
        state.time = engine::Engine::IsRunning() ? engine::Engine::Get().GetClock().Time() : -1.0;
        state.entries = engine::PreferenceStore::OpenReadOnly(folder)->List();
        states.push_back(std::move(state));
    }

    std::filesystem::path folder;
    std::vector<DiskState> states;
};

// What the folder's store holds on disk now (after a run: what it ended with).
inline DiskState OnDisk(const std::filesystem::path& data) {
    DiskState state;
    state.entries = engine::PreferenceStore::OpenReadOnly(data)->List();
    return state;
}

// A fresh data folder holding exactly what the state held on disk.
inline void WriteState(const DiskState& state, const std::filesystem::path& data) {
    auto store = engine::PreferenceStore::Open(data);
    for (const auto& entry : state.entries) {
        switch (entry.type) {
        case engine::PreferenceStore::ValueType::String:
            store->SetString(entry.key, entry.text);
            break;
        case engine::PreferenceStore::ValueType::Int:
            store->SetInt(entry.key, std::stoi(entry.text));
            break;
        case engine::PreferenceStore::ValueType::Float:
            store->SetFloat(entry.key, std::stof(entry.text));
            break;
        }
    }
    ASSERT_TRUE(store->Flush());
}

// The hero's count of the resource in the run's end report.
inline int ReportedHeld(const ScriptRun& run, int type) {
    for (const auto& [held, count] : run.summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return 0;
}

} // namespace app_tests
