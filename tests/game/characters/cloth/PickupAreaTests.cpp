// The pick-up area both cloth pickups follow: which reports count as the hero coming and going,
// repeats, a second follow, and a piece without an area.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/cloth/drops/PickupArea.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/hero/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Raises an area's add and remove reports by hand and checks how PickupArea turns them into entry
// calls and an inside flag. Reports builds the scene for this: an area, a hero object carrying a
// character marker and an item marker, and a stranger with a character marker of its own. A test
// follows the area, raises reports with a marker picked by letter, and reads the callback count
// and IsHeroInside. No physics step is involved, so the order and repetition of reports are
// exactly what the test states.
struct Reports {
    Reports() {
        engine::SceneObject& areaObject = engine::SceneObject::Create("Pick-up Area");
        areaObject.Add<engine::Rigidbody>();
        area = &areaObject.Add<InteractableAreaHelper>();
        engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
        heroObject.SetActive(false); // its parts stay asleep: only its markers matter here
        hero = &heroObject.Add<PlayerController>();
        heroCharacter = &heroObject.Add<CharacterInteractableObjectMarker>();
        heroItem = &heroObject.Add<ItemInteractableObjectMarker>();
        stranger =
            &engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    }
    // Any letter other than H and i gives the stranger, so a mistyped report in a case is not
    // flagged but counts as another character.
    InteractableObjectMarkerBase& Marker(char name) const {
        switch (name) {
        case 'H':
            return *heroCharacter;
        case 'i':
            return *heroItem;
        default:
            return *stranger;
        }
    }

    // Declared first, so the engine exists before the constructor body creates scene objects. The
    // pointers below refer to parts of those objects and own nothing.
    engine::Engine engine{1};
    InteractableAreaHelper* area = nullptr;
    PlayerController* hero = nullptr;
    CharacterInteractableObjectMarker* heroCharacter = nullptr;
    ItemInteractableObjectMarker* heroItem = nullptr;
    CharacterInteractableObjectMarker* stranger = nullptr;
};

TEST(PickupArea, OnlyTheHerosCharacterMarkerComesAndGoes) {
    struct Case {
        const char* name;
        // '+' or '-' then the marker: H the hero's character marker, i an item marker on the
        // hero's object, s another character.
        std::vector<std::string> reports;
        int entries;
        bool inside;
    };
    // An entry is counted when the flag goes from outside to inside, not per report: in, out, in
    // gives 2, while two reports on the way in give 1. The item marker sits on the hero's own
    // object, so the kind of marker decides, not the object alone. In the last case a leave report
    // arrives while the hero is inside, and it must be matched to the hero before the flag is
    // cleared.
    const std::vector<Case> cases = {
        {"the hero walks in", {"+H"}, 1, true},
        {"in, out, in again", {"+H", "-H", "+H"}, 2, true},
        {"reported twice on the way in", {"+H", "+H"}, 1, true},
        {"in and out", {"+H", "-H"}, 1, false},
        {"another marker on the hero's object", {"+i"}, 0, false},
        {"another character", {"+s", "-s"}, 0, false},
        {"another character leaving does not let the hero out", {"+H", "+s", "-s"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene and a new PickupArea for each case, because the inside flag and the
        // subscriptions would otherwise carry over.
        Reports world;
        PickupArea pickup;
        int entries = 0;
        PlayerController* entered = nullptr;
        // Follow returns true when there is an area to listen to; without that, the counts below
        // would mean nothing.
        ASSERT_TRUE(pickup.Follow(world.area, "test pickup", "Piece", [&](PlayerController& hero) {
            ++entries;
            entered = &hero;
        }));
        for (const std::string& report : c.reports) {
            InteractableObjectMarkerBase& marker = world.Marker(report[1]);
            if (report[0] == '+') {
                world.area->OnObjectAdd.Raise(marker);
            } else {
                world.area->OnObjectRemove.Raise(marker);
            }
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(pickup.IsHeroInside(), c.inside);
        // Without an entry the callback has not run and there is no hero to compare.
        if (c.entries > 0) {
            EXPECT_EQ(entered, world.hero);
        }
    }
}

TEST(PickupArea, AFollowAgainKeepsTheFlagAndStoppingOrNoAreaHearsNothing) {
    Reports world;
    PickupArea pickup;
    int first = 0;
    int second = 0;
    pickup.Follow(world.area, "test pickup", "Piece", [&](PlayerController&) { ++first; });
    world.area->OnObjectAdd.Raise(world.Marker('H'));
    // Following again replaces the subscriptions and the callback but not the flag, so a hero
    // already standing in the area is not counted as arriving anew.
    pickup.Follow(world.area, "test pickup", "Piece", [&](PlayerController&) { ++second; });
    EXPECT_TRUE(pickup.IsHeroInside()) << "kept over the second follow";
    world.area->OnObjectAdd.Raise(world.Marker('H'));
    EXPECT_EQ(first, 1) << "the first follow's subscriptions went";
    EXPECT_EQ(second, 0) << "still inside: no second entry";
    // Only after a leave can the next report count as an entry, and it reaches the second
    // callback.
    world.area->OnObjectRemove.Raise(world.Marker('H'));
    world.area->OnObjectAdd.Raise(world.Marker('H'));
    EXPECT_EQ(second, 1);

    pickup.Stop();
    // The hero is inside from the last entry. As this leave goes unheard, the flag keeps its last
    // value after Stop instead of being reset.
    world.area->OnObjectRemove.Raise(world.Marker('H'));
    EXPECT_TRUE(pickup.IsHeroInside()) << "stopped: the leave is not heard";

    engine::LogCapture log;
    PickupArea orphan;
    // Without an area Follow returns false and logs one error that names the kind of pickup and
    // the piece, so the object can be found from the log.
    EXPECT_FALSE(orphan.Follow(nullptr, "cloth pickup", "Lost Hat", [](PlayerController&) {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "cloth pickup 'Lost Hat': no pick-up area; it can never be collected"),
              1u);
}

TEST(PickupArea, SetCollectableSwitchesTheAreasObject) {
    Reports world;
    // Switched off first, so the later check for active sees a real change and not the state the
    // object was created in.
    PickupArea::SetCollectable(world.area, false);
    EXPECT_FALSE(world.area->Object().IsActiveSelf());
    PickupArea::SetCollectable(world.area, true);
    EXPECT_TRUE(world.area->Object().IsActiveSelf());
    PickupArea::SetCollectable(nullptr, true); // no area: nothing to switch, no fault
}

} // namespace
