#pragma once
// Two relays that turn a blocker's events into editor-wired scene events.
//
// BlockerEventer raises OnBlockerOpened whenever its blocker raises OnOpended: at the real
// opening and also when the blocker is set up open from its record (a later run).
// BlockerOpenActionHelper raises OnBlockerOpenEvent on OnUnlocked only: once, at the real
// opening, never for a blocker found open at load. Its target falls back to the blocker on its
// own object.
// The scene events are plain events: the scene's mechanisms subscribe to them.
//
//   { "type": "BlockerEventer", "fields": { "blocker": { "ref": "gate" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/interaction/blockers/BlockerBase.h"

class BlockerEventer final : public engine::Component {
public:
    engine::Ref<BlockerBase> blocker;
    engine::Event<> OnBlockerOpened;

    void OnWake() override;
    void OnDestroyed() override;

private:
    engine::Ref<BlockerBase> subscribed;
    engine::EventToken token = 0;
};
RECORD_FIELDS(BlockerEventer, blocker);

class BlockerOpenActionHelper final : public engine::Component {
public:
    engine::Ref<BlockerBase> targetBlocker;
    engine::Event<> OnBlockerOpenEvent;

    void OnWake() override;
    void OnDestroyed() override;

private:
    engine::Ref<BlockerBase> subscribed;
    engine::EventToken token = 0;
};
RECORD_FIELDS(BlockerOpenActionHelper, targetBlocker);
