#pragma once
// PalletTrackController: the pallet truck. Mounted from its mount area and dismounted with the
// button offered while the stick rests, like the cart (GroundVehicleBase has the shared riding).
// The truck's own steps: while ridden its object takes `transportLayer` (its own layer, taken
// when it starts, comes back at the dismount); the hero's spine look is off; the hero is turned
// to the seat's rotation too; Track_Get_In at the truck and its engine loop Track_Engine_Loop on
// mount.
//
// Dismount (the button, a level-up, a hit): the move component stops, Track_Get_Out plays at the
// truck, the engine loop goes back to the pool, and the hero walks to playerDismountPosition
// (turned to its rotation) over 0.5 s, still counted as mounted; then DismountImmdeiatly, the
// dismount at once, which a location load start runs without the walk. A second dismount during
// the walk is not started.
//
// Partial: the forks and the pallet item they carry (forks, forksFullPosPoint, the forks area and
// its check routine) come with the pallet items' storages.
//
//   { "type": "PalletTrackController", "fields": { "speed": 4, "sitInTrackAnimationKey":
//     "SitInTrack", "transportLayer": 9, "playerPosition": { "ref": "seat" },
//     "playerDismountPosition": { "ref": "step-off" }, ... } }

#include "engine/core/ComponentType.h"
#include "game/foundation/audio/AudioPlayer.h"
#include "game/map_travel/vehicles/GroundVehicleBase.h"

class PalletTrackMoveController;

class PalletTrackController final : public GroundVehicleBase {
public:
    static constexpr float DismountWalkSeconds = 0.5f;

    std::string sitInTrackAnimationKey = "SitInTrack";
    engine::Ref<engine::Transform> playerDismountPosition;
    int transportLayer = 0;
    engine::Ref<PalletTrackMoveController> palletTrackMoveController;

    void OnStart() override;
    void Dismount() override;
    void DismountImmdeiatly();
    void PlayMountSound();
    void PlayDismountSound();
    void PlayEngineLoopSound(bool play);
    VehicleMoveBase* MoveComponent() const override;
    const char* KindName() const override { return "truck"; }

    int DefaultLayer() const { return defaultLayer; }
    bool IsDismounting() const { return dismounting; }
    bool HasEngineLoop() const { return static_cast<bool>(loopSoundPlayer); }

    FIELDS_FRIEND(PalletTrackController);

protected:
    vehicle_riding::PanelEvents Events() const override {
        return vehicle_riding::PalletTrackEvents();
    }
    const std::string& AnimationKey() const override { return sitInTrackAnimationKey; }
    void BeforeMount() override;
    void TakeHeroLook(PlayerController& hero) override;
    void AfterSeat(PlayerController& hero) override;
    void MountSounds() override;
    bool RoutineBeforeSounds() const override { return false; }
    void OnLoadStart() override { DismountImmdeiatly(); }
    void AfterDismount() override;

private:
    int defaultLayer = 0;
    bool dismounting = false;
    AudioPlayerHandle loopSoundPlayer;
};
RECORD_FIELDS_DERIVED(PalletTrackController, GroundVehicleBase, sitInTrackAnimationKey,
                      playerDismountPosition, transportLayer, palletTrackMoveController);
COMPONENT_TYPE_IN_SOURCE(PalletTrackController);
