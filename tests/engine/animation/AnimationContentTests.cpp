// Animator controllers, clips and overrides as content files, and an animator in a scene that
// plays them.

#include "engine/animation/Animator.h"
#include "tests/support/OneSceneContent.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each test gets its own temp folder holding two clips, a controller that uses one of them and an
// override that swaps it. The files exist before a test body calls LoadMain, and a body may add
// more files of its own first.
class AnimationContent : public test_support::OneSceneTest {
protected:
    AnimationContent() {
        // The files name their types as text, so the animation types are registered before any
        // scene is loaded.
        RegisterAnimationTypes();
        temp.Write("content/anim/Swing.clip.json", R"({ "type": "AnimationClip", "fields": {
            "name": "Swing", "length": 0.8, "loop": true,
            "events": [ { "time": 0.4, "function": "Hit" } ] } })");
        temp.Write("content/anim/Axe.clip.json", R"({ "type": "AnimationClip", "fields": {
            "name": "Axe", "length": 0.5, "loop": true } })");
        // Both states use the Swing clip, so a replacement for that clip reaches Idle as well as
        // MelleeAttack. Only the attack sets a speed and a speed parameter.
        temp.Write("content/anim/Fighter.controller.json", R"({ "type": "AnimatorController",
            "fields": {
            "parameters": [ { "name": "MeleeAttackSpeedModifier", "kind": 0, "defaultValue": 1 },
                            { "name": "Wave", "kind": 3 } ],
            "layers": [ { "name": "Base", "weight": 1, "states": [
                { "name": "Idle", "clip": { "asset": "anim/Swing.clip.json" } },
                { "name": "MelleeAttack", "clip": { "asset": "anim/Swing.clip.json" },
                  "speed": 1.5, "speedParameter": "MeleeAttackSpeedModifier" } ] } ] } })");
        // The slot is the name inside the replaced clip, "Swing", not the name of a state or a
        // file.
        temp.Write("content/anim/Axeman.override.json", R"({ "type": "AnimatorOverrideController",
            "fields": { "controller": { "asset": "anim/Fighter.controller.json" },
            "overrides": [ { "slot": "Swing", "clip": { "asset": "anim/Axe.clip.json" } } ] } })");
    }
};

TEST_F(AnimationContent, AControllerFileBindsItsClipsStatesAndParameters) {
    Scene& scene = LoadMain(R"([ { "id": "m", "name": "Model", "components": [
        { "type": "Animator", "fields": {
            "controller": { "asset": "anim/Fighter.controller.json" } } } ] } ])");
    Animator* animator = Named(scene, "Model").Find<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_EQ(animator->LayerCount(), 1);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    // No code has set the parameter yet, so the 1 is the file's defaultValue.
    EXPECT_FLOAT_EQ(animator->GetFloat("MeleeAttackSpeedModifier"), 1.0f);
    // Layers and states keep the order of the file, which makes index 1 the attack.
    const AnimatorState& attack = animator->Controller()->layers[0].states[1];
    EXPECT_FLOAT_EQ(attack.speed, 1.5f);
    ASSERT_NE(attack.clip, nullptr);
    EXPECT_EQ(attack.clip->events.size(), 1u);

    // The override names the same controller file; read through a folder of its own, its base
    // is another copy, which the animator then plays.
    ContentFolder folder(temp.Path() / "content");
    auto set = folder.LoadAssetOf<AnimatorOverrideController>("anim/Axeman.override.json");
    ASSERT_NE(set, nullptr);
    animator->SetOverride(set);
    // Playing the attack after the override is set must resolve its Swing slot to Axe, although
    // the state in the controller still names Swing.
    animator->Play("MelleeAttack");
    EXPECT_EQ(animator->CurrentClip(0)->name, "Axe");
}

TEST_F(AnimationContent, ABrokenControllerIsRefusedNamingItsFile) {
    // The state's name is the number 3 where text is expected. The controller is read while the
    // scene loads, so the refusal comes out of LoadMain as a SceneLoadError.
    temp.Write("content/anim/Broken.controller.json", R"({ "type": "AnimatorController",
        "fields": { "layers": [ { "name": "Base", "states": [ { "name": 3 } ] } ] } })");
    EXPECT_THROW(LoadMain(R"([ { "id": "m", "name": "Model", "components": [
        { "type": "Animator", "fields": {
            "controller": { "asset": "anim/Broken.controller.json" } } } ] } ])"),
                 SceneLoadError);
}

} // namespace
} // namespace engine
