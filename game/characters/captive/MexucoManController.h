#pragma once
// MexucoManController: a story character held captive by a region's boss. While the boss lives
// he sits tied up and calls out a line every 3 to 10 s; once the boss is dead a liberate area
// opens at his place and a guide line leads the hero to him; walking in frees him: the hero's
// ranged weapon unlocks, he cheers, runs to runTarget and vanishes in a puff.
//
// Record: {"isBossKilled", "isLiberated"} under uniqueIdentificator (no suffix); each flag is
// saved the moment it turns true (a captive without an id is logged and keeps nothing).
//
//   wake     the area at scale 0 and off, the agent off; the build part's OnBuild and
//            OnBuildImmidetaly start the chatter; the area's OnObjectAdd subscribed
//   start    the lines resolved (again on every language change); the record loaded. Freed: the
//            character, rope and icon off, nothing else (silent: the chatter ends before its
//            first line). Boss dead: the boss-death step now; else it waits for the boss's
//            OnDeath. The agent stopped, inCageAnimation cross-faded in over 0.5 s
//   death    isBossKilled saved; the area on and scaled to 1 over 1 s (out-elastic); the line
//   entry    the hero's marker: the area stops working and shrinks to 0 over 0.5 s (in-back),
//            unsubscribed; the liberation runs
//   freeing  the line hidden, isRangeWeaponUnlocked stored at once (GlobalSaveData), the agent on
//            at his place; 0.5 s; rope and icon off, isLiberated saved, a freed line, happy
//            animation; 3 s; run animation; 0.5 s; the agent sent to runTarget; 0.5 s; the agent
//            moves and every frame the run-speed parameter is clamp(speed / top speed, 0, 1)
//            until he arrives; the puff 1 m above him (back to the pool 5 s later); 0.5 s; the
//            character off
//
// The lines: each code in the current language, else the default at its index; a code with
// neither is left out (said once). A line already queued in the bubble keeps its text over a
// language change; the next one is in the new language. His picks and pauses come from his own
// stream (DialogLines), so his chatter moves no other rule's random draws. A missing area, boss,
// agent or run target is logged; a missing bubble or animator only skips what needs it; the saved
// flags move in any case.
//
//   { "type": "MexucoManController", "fields": { "uniqueIdentificator": "slums_captive",
//     "targetRegionBoss": { "ref": "boss-2", "component": "RegionBossControllerBase" }, ... } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/characters/dialogs/DialogLines.h"
#include "game/foundation/save/SaveInterfaces.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class NavMeshAgent;
class ParticleEmitter;
class Transform;
} // namespace engine
class DecorationAnimationBulderPart;
class DialogBable;
class GlobalSaveData;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class MexicoManPathShower;
class RegionBossControllerBase;

class MexucoManController final : public engine::Component, public IGetUniqueId {
public:
    static constexpr float ChatterMinSeconds = 3.0f;
    static constexpr float ChatterMaxSeconds = 10.0f;
    static constexpr float CrossFadeSeconds = 0.5f;
    static constexpr float AreaOpenSeconds = 1.0f;
    static constexpr float AreaCloseSeconds = 0.5f;
    static constexpr float StepSeconds = 0.5f;
    static constexpr float HappySeconds = 3.0f;
    static constexpr float PuffReturnSeconds = 5.0f;

    struct SaveData {
        bool isBossKilled = false;
        bool isLiberated = false;
    };

    // Editor data.
    std::string uniqueIdentificator;
    engine::Ref<MexicoManPathShower> pathShower;
    engine::Ref<DecorationAnimationBulderPart> buildePart;
    engine::Ref<engine::NavMeshAgent> characterNavMesh;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<DialogBable> dialogBable;
    engine::Ref<engine::Transform> runTarget;
    engine::Ref<engine::ParticleEmitter> onDisableParticle;
    engine::Ref<RegionBossControllerBase> targetRegionBoss;
    engine::Ref<InteractableAreaHelper> interactableAreaHelper;
    engine::Ref<engine::Transform> rope;
    engine::Ref<engine::Transform> mexicoIcon;
    std::string inCageAnimation = "InCage";
    std::string runAnimation = "Run";
    std::string happyAnimation = "Happy";
    std::string runAnimationSpeedKey = "RunSpeed";
    std::vector<std::string> inCageDialogs;
    std::vector<std::string> onLiberatedDialogs;
    std::vector<std::string> inCageDialogs_default;
    std::vector<std::string> onLiberatedDialogs_default;

    // IGetUniqueId.
    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

    // Starts the liberation routine (for scene events; the area starts it itself).
    void DoLiberate();
    void Save();
    void SetupLocalization();

    const SaveData& Data() const { return saveData; }
    const std::vector<std::string>& InCageLines() const { return inCageDialogs_localize; }
    const std::vector<std::string>& LiberatedLines() const { return onLiberatedDialogs_localize; }
    bool IsChattering() const { return changeDialogsRoutine.IsRunning(); }

    FIELDS_FRIEND(MexucoManController);

private:
    void StartChatter();
    void BossDied();
    void AreaObjectAdd(InteractableObjectMarkerBase& marker);
    engine::Routine ChatterRoutine();
    engine::Routine LiberationRoutine();
    engine::SceneObject* Character() const;

    std::vector<std::string> inCageDialogs_localize;
    std::vector<std::string> onLiberatedDialogs_localize;
    engine::Ref<GlobalSaveData> globalSaveData;
    engine::RoutineHandle changeDialogsRoutine;
    engine::RoutineHandle liberationRoutine;
    SaveData saveData;
    DialogLines lines{"captive"};
    engine::Ref<DecorationAnimationBulderPart> buildSubscribed;
    engine::Ref<RegionBossControllerBase> bossSubscribed;
    engine::Ref<InteractableAreaHelper> areaSubscribed;
    engine::EventToken buildToken = 0;
    engine::EventToken buildNowToken = 0;
    engine::EventToken deathToken = 0;
    engine::EventToken areaToken = 0;
    engine::EventToken languageToken = 0;
    bool languageSubscribed = false;
};
RECORD_FIELDS(MexucoManController, uniqueIdentificator, pathShower, buildePart, characterNavMesh,
              characterAnimator, dialogBable, runTarget, onDisableParticle, targetRegionBoss,
              interactableAreaHelper, rope, mexicoIcon, inCageAnimation, runAnimation,
              happyAnimation, runAnimationSpeedKey, inCageDialogs, onLiberatedDialogs,
              inCageDialogs_default, onLiberatedDialogs_default);
RECORD_FIELDS(MexucoManController::SaveData, isBossKilled, isLiberated);
