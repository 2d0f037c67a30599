#pragma once
// Records shared by the serial tests. Each has non-default values set by the tests, so that a
// read which wrongly resets or skips a field shows up as a difference.

#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

enum class Mood : std::int8_t { Calm = 0, Angry = 3, Sad = -2 };

struct Item {
    std::string name;
    int count = 0;
    bool operator==(const Item&) const = default;
};
RECORD_FIELDS(Item, name, count);

// One field of each common kind, in a list order that the tests pin.
struct Inventory {
    int version = 1;
    std::string owner = "nobody";
    bool active = true;
    float weight = 0.0f;
    double precise = 0.0;
    Mood mood = Mood::Calm;
    std::vector<Item> items;
    Item featured;
    glm::vec3 position = glm::vec3(0.0f);
    bool operator==(const Inventory&) const = default;
};
RECORD_FIELDS(Inventory, version, owner, active, weight, precise, mood, items, featured, position);

// An inventory with every field away from its default.
inline Inventory FilledInventory() {
    Inventory inventory;
    inventory.version = 2;
    inventory.owner = "Ada";
    inventory.active = false;
    inventory.weight = 0.8f;
    inventory.precise = 0.1;
    inventory.mood = Mood::Angry;
    inventory.items = {{"rope", 2}, {"torch", 5}};
    inventory.featured = {"lamp", 1};
    inventory.position = glm::vec3(1.0f, 2.5f, -3.0f);
    return inventory;
}

} // namespace fixtures
