#pragma once
// TNTController: an explosive charge beside a wall that closes a path. The hero walks up, the
// head-up display's use button shows; a press lights the fuse, a count-down of waitTime seconds
// runs above the charge and it blows: everything damageable around it takes damage falling off
// with distance, loose bodies are thrown, a breakable wall in reach collapses (DamagableWall). A
// charge hit until its hit points are gone blows 1 s later (charges set each other off). The blast
// is saved; on every later load the charge blows again one frame after it starts, which breaks the
// wall again, so the path stays open without the wall saving anything.
//
// Every charge that starts is noted for the run (ChargesThisRun, the report's puzzles.charges),
// with whether it blew, since a blown charge's object is gone.
//
// Record: SaveData {isExplosion} under uniqueID, no suffix. The blast writes it and forces the
// flush in its frame: an opened path is value, so a run that ends after the blast finds it on
// disk (the one change to the plain Save the blast would do otherwise, which may wait a minute).
//
// Life:
//   start    the label's Init; the charge's marker with band 0, hp hit points and a cap of 999 per
//            hit, its death watched; a private copy of the flash material appended to the model
//            (white, alpha 0); the area watched; the record loaded: exploded, the blast at once.
//   area     the hero (a character marker with a PlayerController) entering while isCanUse shows
//            the use button at activateUIPosition with StartExplosion; the hero leaving hides it.
//   press    StartExplosion: nothing unless isCanUse; isCanUse off, the button hidden, the area's
//            object off, the count-down of waitTime.
//   death    once (a dead charge hit again raises death again; that starts nothing): the button
//            hidden, the area no longer heard, a count-down of 1 s. A count-down already running
//            that ends sooner is left to end; one that ends later gives way to the 1 s one.
//            isCanUse stays as it was.
//   count-down (time)  the fuse burns down and the flash pulses; at 0.9 x time the model grows
//            to 1.5 times its scale over 0.2 x time; the label fades in over 0.5 s and shows the
//            whole part of (time - i) for i = 0, 1, ... while i < time, one second each; then the
//            blast. 5 shows 5 to 1 and ends after 5 s; 2.5 shows 2, 1, 0 and ends after 3 s.
//   blast    one frame later, once: the effect from the pool (back after twice its duration);
//            a sphere of explosionRange swept straight up without a length limit (start overlaps
//            included); per collider touched, t = clamp(distance / range, 0, 1): a damage marker
//            other than the charge's own takes lerp(damage, minDamage, t) with the charge's object
//            as owner and then its knock-back relay gets (target - charge, unnormalised) and
//            lerp(force, minForce, t); else a body gets an explosion force of that size at the
//            charge with radius explosionRange. Several colliders of one thing are hit once each.
//            Then the record, the flush, and the charge's object destroyed.
//
// The fuse is a line from its free end (last point) to the charge, in the line's local space; it
// burns from the free end, one segment per waitTime / points, the spark following the burning
// end in world space; it is spent one segment before the count-down ends.
//
//   { "type": "TNTController", "fields": { "uniqueID": "charge-1", "hp": 5, "waitTime": 5,
//     "explosionRange": 4, "damage": 50, "minDamage": 10, "explosionAddForse": 20,
//     "minExplosionAddForse": 5, "damagableInteractableObjectMarker": { "ref": "charge" },
//     "interactableArea": { "ref": "area" }, "activateUIPosition": { "ref": "anchor" },
//     "tNTTimeUI": { "ref": "label" }, "fitil": { "ref": "fuse" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <string>
#include <vector>

namespace engine {
class LineView;
class MeshView;
class ParticleEmitter;
} // namespace engine
class DamagableInteractableObjectMarker;
class Damagable;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class TNTTimeUI;
class UIController;

class TNTController final : public engine::Component, public IGetUniqueId {
public:
    struct SaveData {
        bool isExplosion = false;
    };
    // A charge as this run saw it (the run report's puzzles): its id and whether it blew, also
    // once its object is gone with the blast. In the order the charges started.
    struct RunEntry {
        std::string id;
        bool exploded = false;
    };

    static constexpr float MaxDamagePerHit = 999.0f;
    static constexpr float DeathCountdown = 1.0f;
    static constexpr float LabelFadeSeconds = 0.5f;

    // Editor data.
    std::string uniqueID;
    float hp = 5.0f;
    float waitTime = 5.0f;
    float explosionRange = 0.0f;
    float damage = 0.0f;
    float minDamage = 0.0f;
    float explosionAddForse = 0.0f;
    float minExplosionAddForse = 0.0f;
    engine::Ref<engine::MeshView> tntMeshRenderer;
    engine::AssetRef<engine::Material> tntExplosionMaterial;
    engine::Ref<engine::LineView> fitil;
    engine::Ref<engine::ParticleEmitter> fitilParticle;
    // Template of the blast effect, spawned from the shared pool.
    engine::Ref<engine::ParticleEmitter> explosionParticle;
    engine::Ref<TNTTimeUI> tNTTimeUI;
    engine::Ref<DamagableInteractableObjectMarker> damagableInteractableObjectMarker;
    engine::Ref<InteractableAreaHelper> interactableArea;
    engine::Ref<engine::Transform> activateUIPosition;

    // Run time.
    engine::AssetRef<engine::Material> explosionMaterial;
    engine::Ref<UIController> uIController;
    SaveData saveData;
    bool isCanUse = true;

    void OnStart() override;
    void OnDestroyed() override;

    // The use button's action.
    void StartExplosion();
    // Starts the blast routine on the charge (it blows one frame later) and returns it.
    engine::RoutineHandle Explosion();
    void Save();

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueID = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueID; }

    // Whether the blast has run (in this run or, loaded, in an earlier one).
    bool IsExploded() const { return exploded || saveData.isExplosion; }
    bool IsCountingDown() const { return countingDown; }

    static const std::vector<RunEntry>& ChargesThisRun();
    static void ResetRunCharges();

    FIELDS_FRIEND(TNTController);

private:
    void OnAreaAdd(InteractableObjectMarkerBase& marker);
    void OnAreaRemove(InteractableObjectMarkerBase& marker);
    void OnDeath();
    void StartCountdown(float time);
    engine::Routine Timer(float time);
    engine::Routine FuseRoutine(float time);
    engine::Routine FlashRoutine();
    engine::Routine BlastRoutine();
    void Blast();
    void Note();

    bool deathHandled = false;
    bool exploded = false;
    bool countingDown = false;
    double countdownEnd = 0.0;
    engine::RoutineHandle countdown;
    engine::RoutineHandle fuse;
    engine::RoutineHandle flash;
    engine::RoutineHandle blast;
    std::vector<engine::ScopedSubscription> areaSubscriptions;
    engine::ScopedSubscription deathSubscription;
    // The hero stands in the area with the use button shown for him; his death inside reports no
    // exit, so it hides the button (a press after the respawn would light the charge from afar).
    bool heroInArea = false;
    engine::ScopedSubscription heroDeath;
};
RECORD_FIELDS(TNTController::SaveData, isExplosion);
RECORD_FIELDS(TNTController, uniqueID, hp, waitTime, explosionRange, damage, minDamage,
              explosionAddForse, minExplosionAddForse, tntMeshRenderer, tntExplosionMaterial, fitil,
              fitilParticle, explosionParticle, tNTTimeUI, damagableInteractableObjectMarker,
              interactableArea, activateUIPosition);
// Its references name types this header only declares.
COMPONENT_TYPE_IN_SOURCE(TNTController);
