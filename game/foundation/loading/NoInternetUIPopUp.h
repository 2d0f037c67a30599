#pragma once
// NoInternetUIPopUp and NoInternetUIPrefab: the floating text that says a rewarded ad could not
// be shown. Each request of the hub's no-ads event clones a new text from the template, places it
// at the event's position and starts its animation; texts are never reused.
//
// The text's animation: its panel fades in over 0.5 s while the text rises at 150 units a second;
// after 1 s each character in turn takes the fade colour over 0.5 s and then rises 20 units and
// fades out over 0.5 s, the next one starting 0.2 s after the previous one. When the last
// character has faded out the text destroys itself, so that texts do not pile up invisibly under
// their parent. Everything runs in real time: the screens that raise it may pause the game.
//
// Main thread only.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextCharacters.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec3.hpp>

class NoInternetUIPrefab final : public engine::Component {
public:
    static constexpr float fadeInSeconds = 0.5f;
    static constexpr float riseDistance = 9999.0f;
    static constexpr float riseSpeed = 150.0f;
    static constexpr float firstCharacterDelay = 1.0f;
    static constexpr float characterSeconds = 0.5f;
    static constexpr float characterRise = 20.0f;
    static constexpr float nextCharacterDelay = 0.2f;

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> noInternetText;
    engine::Color onCharFadeColor{1.0f, 1.0f, 1.0f, 1.0f};

    void OnWake() override;
    // Starts the animation; the text is destroyed once it has played.
    void Show();

    // The per-character looks of the text (empty before the text wakes).
    const engine::TextCharacters& Characters() const { return animator; }

    FIELDS_FRIEND(NoInternetUIPrefab);

private:
    engine::Routine Animation();
    void CharacterDone();

    engine::TextCharacters animator;
    int charactersLeft = 0;
    bool sequenceDone = false;
};
RECORD_FIELDS(NoInternetUIPrefab, content, noInternetText, onCharFadeColor);

class NoInternetUIPopUp final : public engine::Component {
public:
    // Editor data: a switched-off template, and where its copies go (the pop-up itself when
    // unset).
    engine::Ref<NoInternetUIPrefab> noInternetUIPrefab;
    engine::Ref<engine::Transform> noInternetUIPrefabParrent;

    void OnStart() override;
    void OnDestroyed() override;

    // The new text, or null without a template.
    NoInternetUIPrefab* Show(glm::vec3 position);

    FIELDS_FRIEND(NoInternetUIPopUp);

private:
    engine::EventToken showToken = 0;
    bool subscribed = false;
};
RECORD_FIELDS(NoInternetUIPopUp, noInternetUIPrefab, noInternetUIPrefabParrent);
