#pragma once
// CartController: the push cart. The hero mounts it from its mount area, pushes it with the stick
// (CartMoveController) and dismounts with the button offered while the stick rests; the shared
// riding is GroundVehicleBase's. The cart's own steps: the hero's body looks at the look point
// nearest to him, his character collider is on while riding, Interactions_Cart_Take on mount and
// Interactions_Cart_Left on dismount (no owner), and while mounted the body's horizontal speed,
// 0..speed mapped onto 0..1, is the hero's animator float RunSpeed (UpdatePlayerSpeed).
//
// Partial: the heavy item it carries (itemInCartPositon, objectWeightHelper, itemInCart) comes
// with the cart's load.
//
//   { "type": "CartController", "fields": { "speed": 4, "cartAnimationKey": "CartPush",
//     "playerPosition": { "ref": "seat" }, "uiPosition": { "ref": "anchor" },
//     "mountInteractableArea": { "ref": "area", "component": "InteractableAreaHelper" },
//     "lookPointController": { "ref": "look", "component": "LookPointController" },
//     "cartMoveController": { "ref": "cart", "component": "CartMoveController" } } }

#include "engine/core/ComponentType.h"
#include "game/map_travel/vehicles/GroundVehicleBase.h"

class CartMoveController;
class LookPointController;

class CartController final : public GroundVehicleBase {
public:
    std::string cartAnimationKey = "Cart";
    engine::Ref<LookPointController> lookPointController;
    engine::Ref<CartMoveController> cartMoveController;

    void OnStart() override;
    void Dismount() override;
    void UpdatePlayerSpeed(float curSpeed);
    VehicleMoveBase* MoveComponent() const override;
    const char* KindName() const override { return "cart"; }

    FIELDS_FRIEND(CartController);

protected:
    vehicle_riding::PanelEvents Events() const override { return vehicle_riding::CartEvents(); }
    const std::string& AnimationKey() const override { return cartAnimationKey; }
    void TakeHeroLook(PlayerController& hero) override;
    void AfterSeat(PlayerController& hero) override;
    void MountSounds() override;
    bool RoutineBeforeSounds() const override { return true; }
    void AfterDismount() override;
};
RECORD_FIELDS_DERIVED(CartController, GroundVehicleBase, cartAnimationKey, lookPointController,
                      cartMoveController);
COMPONENT_TYPE_IN_SOURCE(CartController);
