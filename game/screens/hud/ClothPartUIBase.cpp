/*
 * Keeps the look of one clothing cell in step with its active, locked and selected states. Only
 * one background should show at a time, so Lock, Unlock and SetRarityBG clear them all through
 * HideAllBG first. The steps call virtual methods, which lets a subclass supply its own rarity
 * choice and click handling. Presses reach the handler only after Init has subscribed it.
 */
#include "game/screens/hud/ClothPartUIBase.h"

#include "engine/core/SceneObject.h"

namespace {

// Skips an object that is unset or gone. The class has a Show of its own, so its methods reach
// this one as ::Show.
void Show(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (engine::SceneObject* live = object.Get()) {
        live->SetActive(value);
    }
}

} // namespace

void ClothPartUIBase::Init() {
    engine::Button* button = clothPartButton.Get();
    if (button == nullptr) {
        return;
    }
    // The handler is taken off the button it was put on, which may differ from the current one.
    // Without this, calling Init twice would make one press count twice.
    if (engine::Button* old = subscribed.Get()) {
        old->OnClick.Unsubscribe(clickToken);
    }
    clickToken = button->OnClick.Subscribe(*this, [this] { ClothPartButton_OnBuuttonClicked(); });
    subscribed = engine::Ref<engine::Button>(button);
}

void ClothPartUIBase::OnDestroyed() {
    if (engine::Button* button = subscribed.Get()) {
        button->OnClick.Unsubscribe(clickToken);
    }
    subscribed = {};
}

void ClothPartUIBase::Show() {
    Object().SetActive(true);
    isActive = true;
}

void ClothPartUIBase::Hide() {
    Object().SetActive(false);
    isActive = false;
}

void ClothPartUIBase::Lock() {
    if (engine::Button* button = clothPartButton.Get()) {
        button->SetInteractable(false);
    }
    HideAllBG();
    ::Show(lockBG, true);
    isLocked = true;
}

void ClothPartUIBase::Unlock() {
    if (engine::Button* button = clothPartButton.Get()) {
        button->SetInteractable(true);
    }
    HideAllBG();
    SetRarityBG();
    isLocked = false;
}

void ClothPartUIBase::Select() {
    ::Show(selectionOutline, true);
}

void ClothPartUIBase::Deselect() {
    ::Show(selectionOutline, false);
}

void ClothPartUIBase::HideAllBG() {
    for (const RarityBackground& row : rarityBG) {
        ::Show(row.value, false);
    }
    ::Show(lockBG, false);
}

void ClothPartUIBase::SetRarityBG(ClothRarityEnum rarity) {
    HideAllBG();
    for (const RarityBackground& row : rarityBG) {
        if (row.key == rarity) {
            ::Show(row.value, true);
            return;
        }
    }
    if (!rarityBG.empty()) {
        ::Show(rarityBG.front().value, true);
    }
}

void ClothPartUIBase::SetPicture(const engine::AssetRef<engine::Texture>& picture) {
    if (engine::Image* image = clothRenderImage.Get()) {
        image->SetSprite(picture);
    }
}
