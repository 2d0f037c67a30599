#pragma once
// RegionBossTextHelper: a boss's name label. It shows until the first hit on the boss, the boss's
// death, or the hero within 3 m at one of its checks (at once when it is enabled and then every
// animateColorTime seconds); then its text shrinks to nothing over 0.5 s (an in-back ease) and the
// label's object is switched off. Only switching that object on again shows it again, with a
// colour drawn anew from animateColor (the transparent all-zero colour when the list is empty).
//
// The boss is regionBossControllerBase, or when unset the first boss on the label's object or its
// parents; the text is `text`, or when unset the first text label on the label's object or its
// children. A label with no boss (a name shown on something else) only does the distance check.
// The kill report reads Text() from the first active label: one that hid itself names nobody.
// The log shows the hide ("the name label of 'X' hides").

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

class PlayerController;
class RegionBossControllerBase;

class RegionBossTextHelper final : public engine::Component {
public:
    // The hero closer than this (squared distance below its square) hides the label.
    static constexpr float hideDistance = 3.0f;
    static constexpr float hideTime = 0.5f;

    engine::Ref<RegionBossControllerBase> regionBossControllerBase;
    engine::Ref<engine::TextLabel> text;
    std::vector<engine::Color> animateColor;
    float animateColorTime = 1.0f;

    // The label's text now; empty without a text label.
    const std::string& Text() const;
    // Shrinks the text away and switches the label off.
    void HideName();
    bool IsHiding() const { return hiding; }

    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    FIELDS_FRIEND(RegionBossTextHelper);

private:
    engine::Routine DistanceCheck();
    void Hide();
    void Unsubscribe();

    engine::Ref<PlayerController> playerController;
    engine::RoutineHandle animateRoutine;
    engine::Tween hideTween;
    bool hiding = false;
    glm::vec3 startScale{1.0f};
    std::vector<std::function<void()>> unsubscribers;
};
RECORD_FIELDS(RegionBossTextHelper, regionBossControllerBase, text, animateColor, animateColorTime);
