#pragma once
// The camera service over a whole rig, as the main scene sets it up: a hero (a bare registered
// hero controller) at the origin, the target group with the hero as its member, the seven
// virtual cameras (the follow camera follows the hero and looks at the group; the move-to camera
// gets its target from the service; the others follow and look at nothing until a vehicle is
// set), and the main camera with its brain (linear blends of 1 s) and the service, whose context
// names them all. Frames are 1/16 s, so that seconds come out exact. Header only.

#include "tests/support/game/GameTestWorld.h"

#include "tests/support/PoseMatchers.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace game_tests {

inline constexpr double CameraFrame = 1.0 / 16.0;

using test_support::Near;
using test_support::SameRotation;

struct CameraRigOptions {
    bool hero = true;
    bool cameras = true; // false: a context that names no camera and no group
    // Cameras of the seven that the scene does not have (their context fields stay empty).
    std::vector<CameraType> missing;
};

class CameraRig {
public:
    static inline const glm::vec3 FollowOffset{0.0f, 12.0f, -9.0f};
    static inline const glm::vec3 MoveToOffset{0.0f, 14.0f, -10.0f};

    explicit CameraRig(CameraRigOptions options = {}) {
        if (options.hero) {
            engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
            heroTransform = &heroObject.GetTransform();
            hero = &heroObject.Add<PlayerController>();
        }
        engine::SceneObject& mainObject = engine::SceneObject::Create("Main Camera");
        // Off while it is put together: the service registers, reading its context, when it wakes.
        mainObject.SetActive(false);
        mainObject.GetTransform().SetWorldPositionAndRotation({0.0f, 10.0f, -10.0f}, turned);
        view = &mainObject.Add<engine::CameraView>();
        brain = &mainObject.Add<engine::CameraBrain>();
        brain->blendTime = 1.0f;
        brain->blendEase = "Linear";
        camera = &mainObject.Add<CameraController>();
        if (options.cameras) {
            BuildRig(options.missing);
        }
        mainObject.SetActive(true);
    }

    CameraStateContext& Context() { return camera->context; }
    engine::VirtualCamera* Cam(CameraType type) { return cameras.at(type); }
    // The rig's cameras whose objects are active.
    int ActiveCameraCount() const {
        int count = 0;
        for (const auto& [type, c] : cameras) {
            count += c->Object().IsActiveSelf() ? 1 : 0;
        }
        return count;
    }
    engine::TargetGroupMember& AreaMember() { return *Context().AreaMember(); }
    void Frames(int count) { world.StepFrames(count, CameraFrame); }
    void Seconds(double seconds) { world.StepSeconds(seconds, CameraFrame); }
    engine::Transform& Point(const std::string& name, glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        return object.GetTransform();
    }

    GameTestWorld world;
    engine::LogCapture log;
    const glm::quat turned = engine::EulerToQuat({50.0f, 30.0f, 0.0f});
    engine::Transform* heroTransform = nullptr;
    PlayerController* hero = nullptr;
    engine::TargetGroup* group = nullptr;
    std::map<CameraType, engine::VirtualCamera*> cameras;
    engine::CameraView* view = nullptr;
    engine::CameraBrain* brain = nullptr;
    CameraController* camera = nullptr;

private:
    void BuildRig(const std::vector<CameraType>& missing) {
        engine::SceneObject& groupObject = engine::SceneObject::Create("Target Group");
        group = &groupObject.Add<engine::TargetGroup>();
        if (heroTransform != nullptr) {
            group->AddMember(*heroTransform, 1.0f, 1.0f);
        }
        const std::map<CameraType, const char*> names = {
            {CameraType::PlayerFollowCam, "Follow Camera"},
            {CameraType::MoveToCam, "Move To Camera"},
            {CameraType::BoatFollow, "Boat Camera"},
            {CameraType::CartFollow, "Cart Camera"},
            {CameraType::PalletTrackFollow, "Pallet Truck Camera"},
            {CameraType::PetFollow, "Pet Camera"},
            {CameraType::PushItemsFollow, "Push Camera"},
        };
        float x = 100.0f;
        for (const auto& [type, name] : names) {
            if (std::find(missing.begin(), missing.end(), type) != missing.end()) {
                continue;
            }
            engine::SceneObject& object = engine::SceneObject::Create(name);
            object.GetTransform().SetWorldPosition({x, 20.0f, 0.0f});
            x += 10.0f;
            auto& virtualCamera = object.Add<engine::VirtualCamera>();
            virtualCamera.SetBodyOffset({0.0f, 6.0f, -6.0f});
            cameras[type] = &virtualCamera;
        }
        auto made = [this](CameraType type) -> engine::VirtualCamera* {
            const auto found = cameras.find(type);
            return found != cameras.end() ? found->second : nullptr;
        };
        if (engine::VirtualCamera* follow = made(CameraType::PlayerFollowCam)) {
            follow->SetFollow(heroTransform);
            follow->SetLookAt(&groupObject.GetTransform());
            follow->SetBodyOffset(FollowOffset);
        }
        if (engine::VirtualCamera* moveTo = made(CameraType::MoveToCam)) {
            moveTo->SetBodyOffset(MoveToOffset);
        }

        CameraStateContext& c = camera->context;
        c.playerFollowCam = made(CameraType::PlayerFollowCam);
        c.moveToCam = made(CameraType::MoveToCam);
        c.boatFollowCam = made(CameraType::BoatFollow);
        c.cartFollowCam = made(CameraType::CartFollow);
        c.palletTrackFollowCam = made(CameraType::PalletTrackFollow);
        c.petFollowCam = made(CameraType::PetFollow);
        c.pushItemsFollowCam = made(CameraType::PushItemsFollow);
        c.playerFollowCamTargetGroup = group;
        c.workbenchZoomOffset = {0.0f, 8.0f, -6.0f};
        c.newWeaponZoomOffset = {0.0f, 6.0f, -4.0f};
        c.hireDrifterZoomOffset = {1.0f, 9.0f, -7.0f};
        c.firstRegionBossKillZoomOffset = {2.0f, 5.0f, -3.0f};
        c.regionBossShowZoomOffset = {0.0f, 20.0f, -12.0f};
        c.inLocationLookModeCurve = "Linear";
        c.outLocationLookModeCurve = "Linear";
        c.inLocationLookModeTime = 1.0f;
        c.outLocationLookModeTime = 1.0f;
    }
};

} // namespace game_tests
