#pragma once
// ClosedChest: a chest whose item cannot be picked up until enough switches are on. Levers and
// plates call Use when they switch on and Disuse when they switch off, through their scene events;
// no game code calls them. The count is held between 0 and useCountToOpen, so extra Use calls are
// lost: three Use calls on a chest that needs two leave the count at 2 and one Disuse closes it.
//
// - Nothing is saved: after a load the chest is closed and the switches' replayed actions (0.1 s
//   after they start) count it open again.
// - When it wakes it records the lid's closed local pose and the open target's local pose, and
//   0.1 s later (real time) holds the item back (DropPredefinedItemPrefab switches collection on
//   at its own start, which this follows).
// - Open: the open particle plays, the lid's running tweens stop and the lid moves and turns to
//   its open pose over 0.5 s (out-bounce); only when the turn ends does the opened particle play
//   and the item become collectable, so the item under a moving lid cannot be taken. Close: the
//   item is held back at once, the opened particle stops, the close particle plays and the lid
//   goes back over 0.5 s. Each is nothing when the chest already is so.
// - Missing lid, target, item or particles: the rest works without them (the item is logged once
//   when the chest wakes without one).
//
//   { "type": "ClosedChest", "fields": { "useCountToOpen": 2, "itemInChest": { "ref": "item",
//     "component": "DropPredefinedItemPrefab" }, "chestLid": { "ref": "lid" },
//     "chestLidOpenTarget": { "ref": "lid-open" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/serial/Fields.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class DropPredefinedItemPrefab;

class ClosedChest final : public engine::Component {
public:
    static constexpr float HoldItemDelay = 0.1f;
    static constexpr float LidSeconds = 0.5f;

    // Editor-set.
    int useCountToOpen = 1;
    engine::Ref<DropPredefinedItemPrefab> itemInChest;
    engine::Ref<engine::Transform> chestLid;
    engine::Ref<engine::Transform> chestLidOpenTarget;
    engine::Ref<engine::ParticleEmitter> onOpenPartiicle;
    engine::Ref<engine::ParticleEmitter> onOpenedPartiicle;
    engine::Ref<engine::ParticleEmitter> onClosePartiicle;

    void OnWake() override;

    void Use();
    void Disuse();
    void CheckToOpen();
    void Open();
    void Close();

    int CurUseCount() const { return curUseCount; }
    bool IsOpened() const { return isOpened; }
    // Whether the item may be picked up now (the lid's opening has ended).
    bool IsItemFree() const { return itemFree; }

    FIELDS_FRIEND(ClosedChest);

private:
    void SetItemCollectable(bool value);

    int curUseCount = 0;
    bool isOpened = false;
    bool itemFree = false;
    glm::vec3 startLidPos{0.0f};
    glm::quat startLidRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 targetLidPos{0.0f};
    glm::quat targetLidRot{1.0f, 0.0f, 0.0f, 0.0f};
};
RECORD_FIELDS(ClosedChest, useCountToOpen, itemInChest, chestLid, chestLidOpenTarget,
              onOpenPartiicle, onOpenedPartiicle, onClosePartiicle);
