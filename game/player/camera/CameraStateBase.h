#pragma once
// The camera's state keys and the base of the twelve state objects the camera service switches
// between (CameraStates.h). The numbers are stable: callers and content name states by them.
//
// A state is a plain object, not a scene component: StartState when it becomes current, with the
// service's context, and StopState when another one replaces it.

#include <string_view>

class CameraStateContext;

class CameraStateBase {
public:
    enum class CameraStates {
        None = 0,
        PlayerFollow = 10,
        PetFollow = 11,
        NewWeapon = 20,
        Workbench = 30,
        LookToNewArea = 40,
        MoveTo = 50,
        HireDrifter = 60,
        RegionBossKill = 70,
        RegionBossShow = 80,
        BoatFollow = 90,
        CartFollow = 100,
        PushItemsFollow = 110,
    };

    CameraStateBase() = default;
    CameraStateBase(const CameraStateBase&) = delete;
    CameraStateBase& operator=(const CameraStateBase&) = delete;
    virtual ~CameraStateBase() = default;

    virtual void StartState(CameraStateContext& context) = 0;
    virtual void StopState() {}

    // The key's name, or "" for a value that is no key.
    static std::string_view NameOf(CameraStates state);
    // Every key that has a state object (all but None), in the order of the values.
    static constexpr CameraStates StateKeys[] = {
        CameraStates::PlayerFollow, CameraStates::PetFollow,      CameraStates::NewWeapon,
        CameraStates::Workbench,    CameraStates::LookToNewArea,  CameraStates::MoveTo,
        CameraStates::HireDrifter,  CameraStates::RegionBossKill, CameraStates::RegionBossShow,
        CameraStates::BoatFollow,   CameraStates::CartFollow,     CameraStates::PushItemsFollow,
    };
};

using CameraStates = CameraStateBase::CameraStates;
