#pragma once
// The argument types of the user-interface hub's events, and stand-ins for those that belong to
// subsystems not built yet.
//
// The hub only passes these along by reference, so the types of later subsystems are declared
// here without their contents. Whoever builds one of them replaces its declaration here (or
// defines the nested type out of line, e.g. `struct ClothShop::ClothShopData::ClothSet {...}`)
// and keeps the name: the events and their listeners do not change.

#include "engine/content/ContentFolder.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Material.h"

#include <functional>

// Built elsewhere in the game; declared only, to keep this widely included header light.
class PlayerController;    // game/player/hero/PlayerController.h
class ResourcesCraftTable; // game/mechanics/ResourcesCraftTable.h

// Not built yet: declarations only.
class RegionController; // a region of the world, with its capture and defence
// An in-game offer's key; its members come with the offers.
enum class IAPOfferKey : int;

// One weapon level of an upgrade workbench (game/progression/workbenches/WeaponUpgradeData.h,
// where WeaponUpgradeData::WeaponUpgradeDataPart names it too).
struct WeaponUpgradeDataPart;

// The cloth shop's offered sets, nested as their users name them.
class ClothShop {
public:
    struct ClothShopData {
        struct ClothSet;
        struct BigClothSet;
    };
};

// The words the hub's event lists use.
namespace ui_events {

// A press of a button or the end of an animation, run by the screen.
using Callback = std::function<void()>;
// Resource type to count, in the order in which each type was first added.
using ResourceTable = engine::OrderedMap<int, int>;
// A picture of a resource (its catalogue icon).
using ResourceImage = engine::AssetRef<engine::Texture>;

} // namespace ui_events
