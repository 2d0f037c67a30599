#pragma once
// Tweens of widgets: a text typed out letter by letter, a picture dissolving in or away, and a
// canvas group fading. Each
// is bound to its widget (Tween::SetTarget), so it stops untouched once the widget is destroyed and
// Tweens::KillTarget(widget) stops it. Like every tween they run on game time with OutQuad unless
// told otherwise (SetRealTime, SetEase).

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// Types the label's text over `duration`: at once nothing is drawn, then the drawn characters
// grow with the tween's eased progress until all of them are (MaxVisibleCharacters back at -1).
// Tags of rich text are never counted or half shown, so markup styles the letters as they appear.
// The text is read again at every step: a text changed while typing is typed on at its own
// length. Set the text first, then type it.
Tween TypeText(TextLabel& label, float duration);

// The image's dissolve factor from where it stands when the tween begins to `target`.
Tween DissolveTo(Image& image, float target, float duration);

// The group's alpha from where it stands when the tween begins to `alpha` (the fades of panels
// and windows).
Tween FadeTo(CanvasGroup& group, float alpha, float duration);

// The view's vertical position from where it stands when the tween begins to `position` (0 the
// bottom, 1 the top), through the view's setter: each step raises its change event.
Tween ScrollVerticalTo(ScrollView& view, float position, float duration);

// The bar's value from where it stands when the tween begins to `value`, written into the bar at
// every step.
Tween ScrollBarTo(ScrollBar& bar, float value, float duration);

} // namespace engine
