#pragma once
// InventoryUI: the simple inventory screen beside the hero's cloth preview. Its open button shows
// it: the preview object is switched on, the opening content stops taking touches and fades out
// over 0.5 s, the main content fades in over 0.5 s and takes touches when the fade ends. Its close
// button hides it: the preview is switched off, the opening content fades in and takes touches
// when done, the main content stops taking touches at once and fades out. A press during a fade
// starts the other fade from where the alphas stand. Every part is optional; opening and closing
// are logged.
//
//   { "type": "InventoryUI", "fields": { "characterRender": { "ref": "cloth-preview" },
//     "openInventoryButton": { "ref": "open" }, "closeInventoryButton": { "ref": "close" },
//     "mainContent": { "ref": "main" }, "openContent": { "ref": "opener" } } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class InventoryUI final : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.5f;

    engine::Ref<engine::SceneObject> characterRender;
    engine::Ref<engine::Button> openInventoryButton;
    engine::Ref<engine::Button> closeInventoryButton;
    engine::Ref<engine::CanvasGroup> mainContent;
    engine::Ref<engine::CanvasGroup> openContent;

    void OnStart() override;
    void OnDestroyed() override;

    void Show();
    void Hide();
    bool IsOpen() const { return open; }

    FIELDS_FRIEND(InventoryUI);

private:
    engine::EventToken openToken = 0;
    engine::EventToken closeToken = 0;
    engine::Tween mainFade;
    engine::Tween openFade;
    bool open = false;
};
RECORD_FIELDS(InventoryUI, characterRender, openInventoryButton, closeInventoryButton, mainContent,
              openContent);
