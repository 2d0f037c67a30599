#pragma once
// The camera's state keys. The numbers are stable: callers and content name states by them.
//
// CameraStateBase will be the base of the twelve state objects the camera service switches
// between; so far it holds only the keys. The state objects (the zooms, the look-at group and the
// virtual cameras they activate) come with the camera rig.

#include <string_view>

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
