#pragma once
// The vehicles in the hero's world of locations: the real hero (HeroWorld), the transport
// registry, the vehicle sounds, and a cart, a pallet truck and a boat built in code as the demo
// lays them out, with the hub's panel events counted. Header only.
//
// Areas report as their trigger contacts do: Enter / Leave raise the area's events only while it
// works.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/map_travel/vehicles/CartController.h"
#include "game/map_travel/vehicles/PalletTrackController.h"
#include "game/map_travel/vehicles/TransportDataController.h"
#include "game/map_travel/vehicles/VehicleMoveControllers.h"
#include "game/player/movement/ControllsController.h"
#include "game/progression/levels/PlayerLevelController.h"

#include <functional>
#include <string>

namespace game_tests {

// Counts of one vehicle kind's panel events, and the last actions handed over.
struct PanelLog {
    int mountShown = 0;
    int mountHidden = 0;
    int dismountShown = 0;
    int dismountHidden = 0;
    std::function<void()> mount;
    std::function<void()> dismount;
    std::vector<engine::ScopedSubscription> subscriptions;

    void Follow(const vehicle_riding::PanelEvents& events) {
        subscriptions.push_back(events.showMount->SubscribeScoped(
            [this](engine::Transform&, const std::function<void()>& a) {
                ++mountShown;
                mount = a;
            }));
        subscriptions.push_back(events.hideMount->SubscribeScoped([this] { ++mountHidden; }));
        subscriptions.push_back(events.showDismount->SubscribeScoped(
            [this](engine::Transform&, const std::function<void()>& a) {
                ++dismountShown;
                dismount = a;
            }));
        subscriptions.push_back(events.hideDismount->SubscribeScoped([this] { ++dismountHidden; }));
    }
};

class VehicleWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;

    VehicleWorld() {
        w.StartAndPlace();
        registry = &engine::SceneObject::Create("Transport").Add<TransportDataController>();
        engine::SceneObject::Create("Controls").Add<ControllsController>();
        for (AudioKey key :
             {AudioKey::Interactions_Cart_Take, AudioKey::Interactions_Cart_Left,
              AudioKey::Track_Get_In, AudioKey::Track_Get_Out, AudioKey::Track_Engine_Loop,
              AudioKey::Track_Move_Signal, AudioKey::Boat_Mount, AudioKey::Boat_Dismount,
              AudioKey::Boat_Riding_Loop, AudioKey::Boat_Move_Start_01,
              AudioKey::Boat_Move_Start_02, AudioKey::Boat_Move_Stop_01,
              AudioKey::Boat_Move_Stop_02}) {
            const bool loop = key == AudioKey::Track_Engine_Loop ||
                              key == AudioKey::Track_Move_Signal ||
                              key == AudioKey::Boat_Riding_Loop;
            audio.Add(key, 0.5f, loop, 1.0f);
        }
        audio.Start();
        cartPanel.Follow(vehicle_riding::CartEvents());
        truckPanel.Follow(vehicle_riding::PalletTrackEvents());
        boatPanel.Follow(vehicle_riding::BoatEvents());
        // The level controller the vehicles follow (a level-up ends a cart or truck ride); it
        // is never initialised here, so only the tests raise its level-up.
        if (w.Hero().LevelController() == nullptr) {
            w.Hero().Object().Add<PlayerLevelController>();
        }
        // The joystick in the hero's hands, as after the first load's overlay.
        w.Hero().PlayerAIControll(true);
        Step(2);
        engine::AudioLog::Clear();
    }
    ~VehicleWorld() { engine::Joystick::Release(); }

    static InteractableAreaHelper& Area(engine::SceneObject& parent, const char* name,
                                        glm::vec3 local, glm::vec3 size) {
        engine::SceneObject& object = engine::SceneObject::Create(name, &parent.GetTransform());
        object.GetTransform().SetLocalPosition(local);
        auto& body = object.Add<engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& collider = object.Add<engine::Collider>();
        collider.SetShape(engine::ColliderShape::Box);
        collider.SetSize(size);
        collider.SetCenter({0.0f, size.y * 0.5f, 0.0f});
        collider.SetTrigger(true);
        return object.Add<InteractableAreaHelper>();
    }

    static engine::SceneObject& Body(const std::string& name, glm::vec3 at, glm::vec3 size) {
        engine::SceneObject& root = engine::SceneObject::Create(name);
        root.SetActive(false);
        root.GetTransform().SetWorldPosition(at);
        auto& body = root.Add<engine::Rigidbody>();
        body.SetMass(60.0f);
        body.SetAngularDrag(1.0f);
        auto& box = root.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize(size);
        return root;
    }
    static engine::Transform& Child(engine::SceneObject& parent, const char* name,
                                    glm::vec3 local) {
        engine::SceneObject& object = engine::SceneObject::Create(name, &parent.GetTransform());
        object.GetTransform().SetLocalPosition(local);
        return object.GetTransform();
    }

    // Vehicles stand south of the hero (who stands at the origin), on tile 201's ground but out
    // of reach of his capsule, so that only the tests' own reports reach their areas.
    static constexpr glm::vec3 South{0.0f, 0.0f, -3.5f};

    // A cart facing +z at `at` (its box's centre), its seat 1.1 behind it.
    CartController& MakeCart(glm::vec3 at) {
        engine::SceneObject& root = Body("Cart", at, {1.0f, 0.6f, 1.4f});
        auto& move = root.Add<CartMoveController>();
        move.rigidbody = root.Find<engine::Rigidbody>();
        auto& cart = root.Add<CartController>();
        cart.speed = 3.0f;
        cart.cartAnimationKey = "Run";
        cart.cartMoveController = &move;
        cart.playerPosition = &Child(root, "Seat", {0.0f, -0.3f, -1.1f});
        cart.uiPosition = &Child(root, "Anchor", {0.0f, 1.9f, 0.0f});
        cart.mountInteractableArea =
            &Area(root, "Mount Area", {0.0f, -0.3f, -0.3f}, glm::vec3(2.6f));
        engine::SceneObject& look = Child(root, "Look Points", glm::vec3(0.0f)).Object();
        Child(look, "Handle", {0.0f, 0.6f, -0.6f});
        cart.lookPointController = &look.Add<LookPointController>();
        root.SetActive(true);
        return cart;
    }

    PalletTrackController& MakeTruck(glm::vec3 at) {
        engine::SceneObject& root = Body("Truck", at, {1.2f, 0.8f, 1.6f});
        auto& move = root.Add<PalletTrackMoveController>();
        move.rigidbody = root.Find<engine::Rigidbody>();
        auto& truck = root.Add<PalletTrackController>();
        truck.speed = 3.0f;
        truck.sitInTrackAnimationKey = "Idle";
        truck.transportLayer = 8;
        truck.palletTrackMoveController = &move;
        truck.playerPosition = &Child(root, "Seat", {0.0f, -0.4f, -0.2f});
        truck.playerDismountPosition = &Child(root, "Step Off", {1.5f, -0.4f, 0.0f});
        truck.uiPosition = &Child(root, "Anchor", {0.0f, 2.0f, 0.0f});
        truck.mountInteractableArea =
            &Area(root, "Mount Area", {0.0f, -0.4f, 0.0f}, glm::vec3(2.6f));
        root.SetActive(true);
        return truck;
    }

    // A boat registered as its dock does it (Init, then shown again), without gravity: the test
    // ground is no water.
    BoatController& MakeBoat(glm::vec3 at) {
        engine::SceneObject& root = Body("Boat", at, {2.0f, 0.6f, 3.6f});
        root.Find<engine::Rigidbody>()->SetUseGravity(false);
        root.Add<BoatInteractableObjectMarker>();
        auto& move = root.Add<BoatMoveController>();
        move.rigidbody = root.Find<engine::Rigidbody>();
        auto& boat = root.Add<BoatController>();
        boat.boatType = TransportDataController::BoatType::ChinaTown_1;
        boat.boatMoveController = &move;
        boat.mountPosition = &Child(root, "Seat", {0.0f, 0.3f, -0.6f});
        boat.petMountPosition = &Child(root, "Pet Seat", {0.0f, 0.3f, 0.9f});
        engine::SceneObject& trigger = Child(root, "Trigger", glm::vec3(0.0f)).Object();
        auto& box = trigger.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({2.0f, 1.5f, 4.0f});
        box.SetCenter({0.0f, 0.75f, 0.0f});
        box.SetTrigger(true);
        boat.triggerCollider = &box;
        boat.mountVfx =
            &Child(root, "Mount", glm::vec3(0.0f)).Object().Add<engine::ParticleEmitter>();
        boat.dismountVfx =
            &Child(root, "Dismount", glm::vec3(0.0f)).Object().Add<engine::ParticleEmitter>();
        root.SetActive(true);
        boat.Init();
        root.SetActive(true);
        return boat;
    }

    static void Enter(InteractableAreaHelper& area, InteractableObjectMarkerBase& marker) {
        if (area.isWork) {
            area.OnObjectAdd.Raise(marker);
        }
    }
    static void Leave(InteractableAreaHelper& area, InteractableObjectMarkerBase& marker) {
        if (area.isWork) {
            area.OnObjectRemove.Raise(marker);
        }
    }

    CharacterInteractableObjectMarker& HeroMarker() { return *w.rig->marker; }
    PlayerController& Hero() { return w.Hero(); }
    // The trigger boxes on the hero's own object (the collider a boat lends him).
    std::size_t HeroTriggerBoxes() const {
        std::size_t boxes = 0;
        for (const engine::Collider* c : w.rig->hero->Object().FindAll<engine::Collider>()) {
            boxes += c->IsTrigger() && c->Shape() == engine::ColliderShape::Box ? 1 : 0;
        }
        return boxes;
    }
    bool HeroInMainScene() const {
        const engine::SceneObject& hero = w.rig->hero->Object();
        return hero.GetTransform().Parent() == nullptr &&
               hero.GetScene() == engine::Engine::Get().Scenes().LoadedScenes().front();
    }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }

    HeroWorld w;
    audio_tests::AudioTestRig audio;
    TransportDataController* registry = nullptr;
    PanelLog cartPanel;
    PanelLog truckPanel;
    PanelLog boatPanel;
};

} // namespace game_tests
