#pragma once
// The hero's saved record, stored as JSON under the hero's unique id + "PlayerData".
//
// playerSpawnPosition: the spawn point nearest to the hero at the last save (the hero's own
// saving writes it). playerOutBasePosition: where the hero goes when it leaves the base, written
// and read by the triggers into and out of the base only. Both default to (0, 0, 0), and a
// missing key gives the defaults.

#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

struct SavedPlayerData {
    static constexpr const char* KeySuffix = "PlayerData";

    glm::vec3 playerSpawnPosition{0.0f};
    glm::vec3 playerOutBasePosition{0.0f};
};
RECORD_FIELDS(SavedPlayerData, playerSpawnPosition, playerOutBasePosition);
