#pragma once
// LargeRegionAttackUI: the large-attack overlay: a banner asking for the five kills, then a kill
// counter with one figure per required kill.
//
// It listens to the hub's OnLargeAttackStart, OnLargeEnemyKilled(count) and OnLargeAttackEnd and
// to the language change. Start: every figure gray, the counter "0/N" (N figures); the banner
// grows to scale 1 over 0.5 s (out-cubic) while rising from a fifth of the screen height below
// its start position (out-back); 3 s later it shrinks away (0.6 s, in-back) and the counter panel
// jumps to scale 0, turns opaque and grows to 1 over 0.5 s (out-cubic). A kill turns figure
// `count` (from 1) red and shows "count/N"; a count beyond the figures only updates the counter.
// The end shrinks the counter panel (0.5 s, in-back) and then makes it transparent. The banner's
// texts become the localised killEnemiesText_code formatted with 5 when that code has a
// localisation (at start and on every language change); otherwise they stay as they are.
//
//   { "type": "LargeRegionAttackUI", "fields": { "infoTransform": ..., "counterText": ...,
//     "killEnemiesText": [ ... ], "killEnemiesText_code": "large_attack_kill",
//     "characterPart": [ ... ], "killEmAllParent": ... } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/regions/panels/RegionUICharacterPart.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class LargeRegionAttackUI final : public engine::Component {
public:
    static constexpr int killsRequired = 5;
    static constexpr float bannerSeconds = 0.5f;
    static constexpr float bannerHoldSeconds = 3.0f;
    static constexpr float bannerOutSeconds = 0.6f;
    static constexpr float counterSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> infoTransform;
    engine::Ref<engine::TextLabel> counterText;
    std::vector<engine::Ref<engine::TextLabel>> killEnemiesText;
    std::string killEnemiesText_code;
    std::vector<engine::Ref<RegionUICharacterPart>> characterPart;
    engine::Ref<engine::Transform> killEmAllParent;
    glm::vec3 killEmStartPos{0.0f};

    void OnStart() override;
    void OnDestroyed() override;

    void Localize();
    void AttackStart();
    void EnemyKilled(int count);
    void AttackEnd();

    FIELDS_FRIEND(LargeRegionAttackUI);

private:
    static engine::Routine StartRoutineBody(engine::Ref<LargeRegionAttackUI> self);
    void ShowCount(int count);

    engine::RoutineHandle startRoutine;
    engine::ScopedSubscription language;
};
RECORD_FIELDS(LargeRegionAttackUI, infoTransform, counterText, killEnemiesText,
              killEnemiesText_code, characterPart, killEmAllParent);
