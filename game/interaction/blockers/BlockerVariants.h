#pragma once
// The blocker kinds with a small look of their own; everything else is BlockerBase's.
//
// EmptyBlocker: a pile or container of the scene that blocks without being drawn: at wake every
// mesh view on the active objects under blockerObject (itself included) is destroyed (colliders
// stay). When it opens, blockerObject is switched off and the unlock sounds play: a random key of
// tileUnlockSounds at once (no position), then, when that list holds Tile_Unlock_Ground or
// containerDropSounds is not empty, a random key of containerDropSounds 1 s later (real time;
// nothing when that list is empty).
//
// OutpostBlocker: once open, its barrier (animatedObject) turns to openObjectVector (local Euler
// angles, shortest way) over 0.7 s, out-back with overshoot 1. Leaving the area closes nothing.
//
// CharacterBlocker: a blocker kind with no behaviour of its own.
//
//   { "type": "EmptyBlocker", "fields": { "blockerObject": { "ref": "pile" },
//     "interactableArea": { "ref": "area" }, "uniqueIdentificator": "pile-1" } }

#include "engine/serial/Fields.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/interaction/blockers/BlockerBase.h"

#include <glm/vec3.hpp>

#include <vector>

class EmptyBlocker final : public BlockerBase {
public:
    static constexpr float containerDropDelay = 1.0f;

    engine::Ref<engine::Transform> blockerObject;
    std::vector<AudioKey> tileUnlockSounds{AudioKey::Tile_Unlock_Ground};
    std::vector<AudioKey> containerDropSounds{AudioKey::Tile_Container_Drop_01,
                                              AudioKey::Tile_Container_Drop_02,
                                              AudioKey::Tile_Container_Drop_03};

    void Awake() override;
    void OpenBlocker() override;
    void FirstOpenAnimation() override;
    // Editor tool: the object's local position less its parent's world position.
    void ResetLocalPos();

private:
    void HideBlockerObject();
};
RECORD_FIELDS_DERIVED(EmptyBlocker, BlockerBase, blockerObject, tileUnlockSounds,
                      containerDropSounds);

class OutpostBlocker final : public BlockerBase {
public:
    static constexpr float openSeconds = 0.7f;
    static constexpr float openOvershoot = 1.0f;

    engine::Ref<engine::Transform> animatedObject;
    glm::vec3 openObjectVector{0.0f};

    void Awake() override { BlockerBase::Awake(); }
    void OpenBlocker() override;
    void Close() override {}
};
RECORD_FIELDS_DERIVED(OutpostBlocker, BlockerBase, animatedObject, openObjectVector);

class CharacterBlocker final : public BlockerBase {};
RECORD_FIELDS_DERIVED(CharacterBlocker, BlockerBase);
