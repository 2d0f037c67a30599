#pragma once
// TNTTimeUI: the count-down label above an explosive charge (a world-space canvas group and its
// text). The charge drives it: Init at start, Show when its count-down begins, UpdateValue once
// per second.
//
// - Init: alpha 0; the text shows the format with 0; the per-character animator is made.
// - Show(seconds): fades the group in over that many seconds.
// - UpdateValue(value): the text shows the format with the value; every character snaps to scale
//   0.3 and grows back to 1 over 0.5 s (out-bounce) after a delay of (its index div 10) whole
//   seconds, so the first ten grow together and the eleventh starts one second later. A new value
//   stops the growth of the old one (its characters are a new text).
// - The format comes from the editor with one placeholder ("{0}"); a format that cannot take the
//   number shows the plain number instead of a broken text (logged once).
//
//   { "type": "TNTTimeUI", "fields": { "content": { "ref": "group" },
//     "timeText": { "ref": "text" }, "timeTextFormat": "{0}" } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextCharacters.h"
#include "engine/ui/TextLabel.h"

#include <string>

class TNTTimeUI final : public engine::Component {
public:
    static constexpr float SnapScale = 0.3f;
    static constexpr float GrowSeconds = 0.5f;
    // Characters that grow together; each further group waits one second more.
    static constexpr int CharactersPerGroup = 10;

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> timeText;
    std::string timeTextFormat = "{0}";

    void Init();
    void Show(float showTime);
    void UpdateValue(int value);

    // The per-character looks (for what a screen would show); empty before Init.
    engine::TextCharacters& Characters() { return textAnimator; }
    // The value shown last (0 after Init).
    int Value() const { return value; }

    void OnDestroyed() override;

    FIELDS_FRIEND(TNTTimeUI);

private:
    std::string Format(int shown);

    engine::TextCharacters textAnimator;
    engine::Tween fade;
    int value = 0;
    bool loggedFormat = false;
};
RECORD_FIELDS(TNTTimeUI, content, timeText, timeTextFormat);
