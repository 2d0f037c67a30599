/*
 * Cross-fades two canvas groups, the opener and the main content, so that the one fading out loses
 * its touches before its fade begins and the one fading in gains them when its fade completes. The
 * two buttons lead to Show and Hide, which mirror each other and share the two fade tweens.
 */
#include "game/screens/hud/InventoryUI.h"

#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"

namespace {

void TakeTouches(engine::CanvasGroup* group, bool take) {
    if (group != nullptr) {
        group->SetInteractable(take);
        group->SetBlocksTouches(take);
    }
}

// Fades the group; when `takeAtEnd`, it takes touches once the fade is done.
engine::Tween Fade(const engine::Ref<engine::CanvasGroup>& ref, float alpha, bool takeAtEnd) {
    engine::CanvasGroup* group = ref.Get();
    if (group == nullptr) {
        return {};
    }
    engine::Tween fade = engine::FadeTo(*group, alpha, InventoryUI::FadeSeconds);
    if (takeAtEnd) {
        // The callback holds the Ref, not the raw pointer, and looks the group up again because
        // the fade finishes later.
        fade.OnComplete([ref] { TakeTouches(ref.Get(), true); });
    }
    return fade;
}

} // namespace

void InventoryUI::OnStart() {
    if (engine::Button* button = openInventoryButton.Get()) {
        openToken = button->OnClick.Subscribe(*this, [this] { Show(); });
    }
    if (engine::Button* button = closeInventoryButton.Get()) {
        closeToken = button->OnClick.Subscribe(*this, [this] { Hide(); });
    }
}

void InventoryUI::OnDestroyed() {
    if (engine::Button* button = openInventoryButton.Get()) {
        button->OnClick.Unsubscribe(openToken);
    }
    if (engine::Button* button = closeInventoryButton.Get()) {
        button->OnClick.Unsubscribe(closeToken);
    }
    mainFade.Kill();
    openFade.Kill();
}

void InventoryUI::Show() {
    open = true;
    if (engine::SceneObject* preview = characterRender.Get()) {
        preview->SetActive(true);
    }
    // Both fades go before any touch flag changes: a fade-in left running would complete later and
    // hand touches back to a group that has since been closed.
    mainFade.Kill();
    openFade.Kill();
    TakeTouches(openContent.Get(), false);
    openFade = Fade(openContent, 0.0f, false);
    mainFade = Fade(mainContent, 1.0f, true);
    engine::Log::Info("inventory screen: open");
}

void InventoryUI::Hide() {
    open = false;
    if (engine::SceneObject* preview = characterRender.Get()) {
        preview->SetActive(false);
    }
    mainFade.Kill();
    openFade.Kill();
    openFade = Fade(openContent, 1.0f, true);
    TakeTouches(mainContent.Get(), false);
    mainFade = Fade(mainContent, 0.0f, false);
    engine::Log::Info("inventory screen: closed");
}
