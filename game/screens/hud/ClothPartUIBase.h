#pragma once
// ClothPartUIBase: one cell of the cloth inventory grid (a hero piece or a pet skin): its
// picture, a background by rarity, the lock look of a piece not owned and the selection outline
// of the piece worn. The subclasses (the pet's PetClothPartUI; the hero's cell comes with the
// cloth screen) carry the keys, set the picture and raise their click event.
//
// Base operations: Init adds the click handler (dispatched to the subclass) to the button, and the
// handler goes when the cell is destroyed. Show and Hide switch the cell's object and IsActive.
// Lock: button not touchable, every background hidden, the lock background shown, IsLocked.
// Unlock: button touchable, backgrounds hidden, SetRarityBG(), not IsLocked. Select and Deselect
// show and hide the outline. HideAllBG hides every rarity background and the lock background.
// SetRarityBG(rarity) hides them all, then shows that rarity's background, or the first of the
// table when it has none for it (nothing with an empty table). SetRarityBG() and the click
// handler do nothing here.
//
// rarityBG's content form: a list of {key: rarity number, value: background object}.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/characters/cloth/ClothTypes.h"

#include <vector>

class ClothPartUIBase : public engine::Component {
public:
    struct RarityBackground {
        ClothRarityEnum key = ClothRarityEnum::Common;
        engine::Ref<engine::SceneObject> value;
    };

    engine::AssetRef<engine::Texture> clothLockedImage;
    engine::Ref<engine::Image> clothRenderImage;
    engine::Ref<engine::Button> clothPartButton;
    std::vector<RarityBackground> rarityBG;
    engine::Ref<engine::SceneObject> selectionOutline;
    engine::Ref<engine::SceneObject> lockBG;

    bool IsActive() const { return isActive; }
    bool IsLocked() const { return isLocked; }

    virtual void Init();
    virtual void Show();
    virtual void Hide();
    virtual void Lock();
    virtual void Unlock();
    virtual void Select();
    virtual void Deselect();
    virtual void HideAllBG();
    virtual void SetRarityBG(ClothRarityEnum rarity);
    virtual void SetRarityBG() {}
    virtual void ClothPartButton_OnBuuttonClicked() {}

    void OnDestroyed() override;

protected:
    void SetPicture(const engine::AssetRef<engine::Texture>& picture);

private:
    bool isActive = false;
    bool isLocked = false;
    engine::EventToken clickToken = 0;
    engine::Ref<engine::Button> subscribed;
};
RECORD_FIELDS(ClothPartUIBase::RarityBackground, key, value);
RECORD_FIELDS(ClothPartUIBase, clothLockedImage, clothRenderImage, clothPartButton, rarityBG,
              selectionOutline, lockBG);
