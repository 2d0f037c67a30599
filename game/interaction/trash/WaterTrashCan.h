#pragma once
// WaterTrashCan: the fishing spot, a trash can in the water whose hits first fill a progress bar;
// only a hit that overfills the bar counts as a real hit with drops. Characters other than the
// hero leave it alone, since its item marker is a water marker.
//
// - A hit of `damage`: damageCounter += damage and the bar shows it. When the counter is above
//   proggressBarUseCount (strictly) the hit is the can's (drops, animations, door, regeneration,
//   the looting sound) with this hit's damage only, and the counter and the bar go back to 0.
//   Otherwise the damage is given back to the hit points directly (no event, no drop, no sound):
//   the can loses nothing. The give-back happens on the hit event, before the Damagable looks at
//   its hit points for a death, so an uncounted hit that took the last hit points is no death:
//   the bar stays and death listeners hear nothing.
// - The bar fades in when the hero (a marker whose object carries a PlayerController) enters the
//   show area while the can's marker is interactable and the bar is hidden; it fades out when the
//   hero leaves while it is shown, and when a counted hit empties the can (its death).
// - Sounds: looting plays one of lootSounds (the two fish pull-outs) and Boat_Mount, without the
//   can's cool-down; the refill plays Boat_Mount and the first hit particles; closing is silent.
// - Nothing is saved: the counter starts at 0 with every load.
// - Placing one: the hero casts from the shore, so its reach touches the spot's collider while
//   the spot's centre may lie outside it. The hero's area refresh (every 0.1 s) keeps a marker
//   only when one of its check points lies in the reach; give the marker a check point on the
//   shore side where the hero stands. Without one the refresh drops the spot, the area reports
//   it again a frame later, and the fishing state starts afresh each time: a cast (1.2 s) never
//   reaches its catch.
//
//   { "type": "WaterTrashCan", "fields": { "maxHP": 2, "proggressBarUseCount": 2,
//     "proggressBarShowArea": { "ref": "area" }, "progressBar": { "ref": "bar" },
//     "canDropTable": { "asset": "data/Fish.asset.json" } } }

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/interaction/trash/TrashCan.h"

#include <vector>

class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class ProgressBar;

class WaterTrashCan final : public TrashCan {
public:
    // Editor data.
    engine::Ref<InteractableAreaHelper> proggressBarShowArea;
    engine::Ref<ProgressBar> progressBar;
    int proggressBarUseCount = 10;

    // Run time.
    float damageCounter = 0.0f;
    bool isProgressBarShowed = false;

    void Initialization() override;
    void Damagable_OnDamage(engine::SceneObject* owner, float damage) override;
    void OnDestroyed() override;
    void PlayLootingSound() override;
    void PlayRespawnSound() override;
    void PlayClosingSound() override;

    // The hit points left now (0 without any).
    float HitPointsLeft() const;
    // The hits that overfilled the bar and counted, since the location loaded.
    int Catches() const { return catches; }

    FIELDS_FRIEND(WaterTrashCan);

private:
    void OnHit(float damage);
    void OnShowAreaAdd(InteractableObjectMarkerBase& marker);
    void OnShowAreaRemove(InteractableObjectMarkerBase& marker);
    void HideBar();

    // The hit being handled overfilled the bar: the owner's hit handling that follows counts.
    bool counting = false;
    int catches = 0;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS_DERIVED(WaterTrashCan, TrashCan, proggressBarShowArea, progressBar,
                      proggressBarUseCount);
COMPONENT_TYPE_IN_SOURCE(WaterTrashCan);
