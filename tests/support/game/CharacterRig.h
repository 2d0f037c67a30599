#pragma once
// A fighting character built in code over the demo content's animation and weapons, for tests of
// the animation front, the clip relay and the weapon holder: a root with the weapon holder, a
// model with the animator (the demo drifter's controller), the relay and the animation
// controller (the demo drifter's animation data), a spine with both hands, look points with a
// head point, and a melee and a ranged trigger area. Header only.

#include "engine/animation/Animator.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/progression/weapons/WeaponModels.h"
#include "game/progression/weapons/WeaponStats.h"

#include <string>

namespace game_tests {

// The bundled demo content, read for its animation and weapon files. A test makes one folder
// after its engine (prefab templates live in that engine's world) and hands it to the rigs.
inline const char* DemoContentPath() {
    return DRIFTERS_SOURCE_DIR "/content";
}

struct CharacterRig {
    explicit CharacterRig(engine::ContentFolder& content, const std::string& name = "Fighter",
                          bool withDefaults = true, bool isOverrideAnimation = true) {
        root = &engine::SceneObject::Create(name);
        root->SetActive(false);
        auto child = [](engine::SceneObject& parent,
                        const char* childName) -> engine::SceneObject& {
            engine::SceneObject& made = engine::SceneObject::Create(childName);
            made.GetTransform().SetParent(&parent.GetTransform(), engine::ParentMode::KeepLocal);
            return made;
        };
        model = &child(*root, "Model");
        animator = &model->Add<engine::Animator>();
        animator->controller =
            content.LoadAssetOf<engine::AnimatorController>("anim/Drifter.controller.json");
        catcher = &model->Add<AnimCatcher>();
        animation = &model->Add<CharacterAnimationController>();
        animation->isOverrideAnimation = isOverrideAnimation;
        animation->animationData =
            content.LoadAssetOf<AnimationData>("data/DrifterAnimationData.asset.json");
        engine::SceneObject& spine = child(*model, "Spine");
        spine.GetTransform().SetLocalPosition({0.0f, 1.1f, 0.0f});
        child(spine, "Right Hand").Add<MelleeWeaponHandPoint>();
        child(spine, "Left Hand").Add<RangeWeaponHandPoint>();
        engine::SceneObject& look = child(*model, "Look Points");
        engine::SceneObject& head = child(look, "Head");
        head.GetTransform().SetLocalPosition({0.0f, 1.7f, 0.0f});
        lookPoints = &look.Add<LookPointController>();
        melee = &Area(child(*root, "Melee Reach"));
        range = &Area(child(*root, "Range Reach"));
        weapons = &root->Add<CharactersWeaponController>();
        if (withDefaults) {
            weapons->defaulPlayerMeleeWeapon =
                content.LoadAssetOf<MelleeWeaponStats>("data/weapons/Knife.asset.json");
            weapons->defaulPlayerRangeWeapon =
                content.LoadAssetOf<RangeWeaponStats>("data/weapons/Pistol.asset.json");
        }
        root->SetActive(true);
    }

    static InteractableAreaHelper& Area(engine::SceneObject& object) {
        object.Add<engine::Rigidbody>();
        object.Add<engine::Collider>().SetTrigger(true);
        return object.Add<InteractableAreaHelper>();
    }

    // Binds the animation (no perks) and the weapon holder to the rig's areas.
    void Initialize() {
        animation->Initialization(root->GetTransform(), nullptr, nullptr);
        weapons->Initialization(animation, melee, range);
    }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* model = nullptr;
    engine::Animator* animator = nullptr;
    AnimCatcher* catcher = nullptr;
    CharacterAnimationController* animation = nullptr;
    LookPointController* lookPoints = nullptr;
    CharactersWeaponController* weapons = nullptr;
    InteractableAreaHelper* melee = nullptr;
    InteractableAreaHelper* range = nullptr;
};

} // namespace game_tests
