#pragma once
// Two relays that turn a blocker's events into editor-wired scene events.
//
// BlockerEventer raises OnBlockerOpened whenever its blocker raises OnOpended: at the real
// opening and also when the blocker is set up open from its record (a later run).
// BlockerOpenActionHelper raises OnBlockerOpenEvent on OnUnlocked only: once, at the real
// opening, never for a blocker found open at load. Its target falls back to the blocker on its
// own object.
// Both events are scene events: content wires them to the operations of the scene's
// mechanisms (engine/content/SceneEvent.h). Each raise says so in one line with its call count.
//
//   { "type": "BlockerEventer", "fields": { "blocker": { "ref": "pile" }, "OnBlockerOpened": [
//       { "ref": "gate", "component": "GateBlocker", "operation": "OpenGate" } ] } }

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/interaction/blockers/BlockerBase.h"

class BlockerEventer final : public engine::Component {
public:
    engine::Ref<BlockerBase> blocker;
    engine::SceneEvent OnBlockerOpened;

    void OnWake() override;
    void OnDestroyed() override;

private:
    void Relay();

    engine::Ref<BlockerBase> subscribed;
    engine::EventToken token = 0;
};
RECORD_FIELDS(BlockerEventer, blocker, OnBlockerOpened);

class BlockerOpenActionHelper final : public engine::Component {
public:
    engine::Ref<BlockerBase> targetBlocker;
    engine::SceneEvent OnBlockerOpenEvent;

    void OnWake() override;
    void OnDestroyed() override;

private:
    void Relay();

    engine::Ref<BlockerBase> subscribed;
    engine::EventToken token = 0;
};
RECORD_FIELDS(BlockerOpenActionHelper, targetBlocker, OnBlockerOpenEvent);
