#pragma once
// SupermarketOpenHelper: the supermarket's doors, which open once both of its cables carry power.
// Scene events (a lever, a generator) call ActivateBlueCabel and ActivateRedCabel; no game code
// does. Each call powers that colour's lamps, sets the colour's flag, runs the door check and adds
// one to the counter, which shows activateCount/2: powering one cable twice counts twice (the
// counter can show 3/2) while the doors still wait for the other colour.
//
// - When it wakes the location-load trigger is scaled to zero (nothing can enter it) and the
//   counter shows 0/2. The supermarket shows nothing while the hero stands in front of its closed
//   doors: the area there (noActivateArea) is only switched off by the opening, unlike the
//   factory's, which shows its no-power sign.
// - Door check, only with both flags set: each door moves to its target's world position over
//   0.5 s (out-bounce), the area stops working and shrinks to nothing over 0.5 s (in-back), the
//   location-load trigger grows to full size over 0.5 s (out-bounce) and the counter shrinks to
//   nothing over 0.5 s (in-back).
// - Nothing is saved: after a load the doors come back from the calls the lever and the generator
//   replay from their own records.
//
//   { "type": "SupermarketOpenHelper", "fields": { "blueLamps": [ ... ], "redLamps": [ ... ],
//     "electroUI": { "ref": "counter", "component": "SupermarketOpenHelperUI" },
//     "leftDoor": { "ref": "l" }, "leftDoorOpentarget": { "ref": "l-open" }, ...,
//     "noActivateArea": { "ref": "area", "component": "InteractableAreaHelper" },
//     "locationLoadTrigger": { "ref": "ring", "component": "LocationLoadTrigger" } } }
//
// SupermarketOpenHelperUI: the counter over the doors; UpdateText(a, b) shows `format` ("{0}/{1}"
// by default) with both numbers in their shortest form (2, 2.5); a broken format is logged and
// "a/b" shown.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/TextLabel.h"
#include "game/interaction/mechanisms/OpenerLamps.h"

#include <string>
#include <vector>

class InteractableAreaHelper;
class LocationLoadTrigger;

class SupermarketOpenHelperUI final : public engine::Component {
public:
    engine::Ref<engine::TextLabel> countText;
    std::string format = "{0}/{1}";

    void UpdateText(float minValue, float maxValue);

    FIELDS_FRIEND(SupermarketOpenHelperUI);
};
RECORD_FIELDS(SupermarketOpenHelperUI, countText, format);

class SupermarketOpenHelper final : public engine::Component {
public:
    using LampData = OpenerLampData;

    static constexpr int CablesToOpen = 2;
    static constexpr float OpenSeconds = 0.5f;

    // Editor-set.
    std::vector<LampData> blueLamps;
    std::vector<LampData> redLamps;
    engine::Ref<SupermarketOpenHelperUI> electroUI;
    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> leftDoorOpentarget;
    engine::Ref<engine::Transform> rightDoor;
    engine::Ref<engine::Transform> rightDoorOpentarget;
    engine::Ref<InteractableAreaHelper> noActivateArea;
    engine::Ref<LocationLoadTrigger> locationLoadTrigger;

    void OnWake() override;

    void ActivateBlueCabel();
    void ActivateRedCabel();

    bool RedCableActive() const { return redCableActive; }
    bool BlueCableActive() const { return blueCableActive; }
    int ActivateCount() const { return activateCount; }
    bool IsOpened() const { return opened; }

    FIELDS_FRIEND(SupermarketOpenHelper);

private:
    void Power(const std::vector<LampData>& lamps, bool& flag, const char* colour);
    void CheckToOpen();

    bool redCableActive = false;
    bool blueCableActive = false;
    int activateCount = 0;
    bool opened = false;
};
RECORD_FIELDS(SupermarketOpenHelper, blueLamps, redLamps, electroUI, leftDoor, leftDoorOpentarget,
              rightDoor, rightDoorOpentarget, noActivateArea, locationLoadTrigger);
