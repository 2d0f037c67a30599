#pragma once
// The weapon upgrade panels of the main scene: MelleeWeaponUpgradeUI for the melee workbenches,
// RangeWeaponUpgradeUI for the ranged one. Driven only by the workbench events of UIController
// (each kind listens to its own) and closed when a location starts loading.
//
// Two forms. Next level: the next weapon's icon, one price cell per resource (white when the hero
// holds that entry, noResourceColor when not), the power gained (floor of next minus current
// weaponPower) and the buy button, interactive exactly when the hero holds the whole price. Last
// level: the current weapon's icon and its power. An event while shown redraws in place (the
// rewarded grant relies on it to refresh the cells).
//
// Placement and fades: while shown the content is placed every frame at the anchor's screen
// point. Show activates the content, fades it in over 0.5 s and then makes it interactive; Hide
// makes it non-interactive at once, fades it out over 0.5 s and then deactivates it and forgets
// the anchor. A Show during the fade-out cancels that end. The content must be a child of the
// panel's object: the panel keeps listening while its content is switched off.
//
//   { "type": "MelleeWeaponUpgradeUI", "fields": { "content": { "ref": "group" },
//     "nextLevelBG": { "ref": "next" }, "needResourcesPartParent": { "ref": "cells" },
//     "resourceNeedPrefab": { "ref": "cell" }, "weaponImage": { "ref": "icon" },
//     "powerText": { "ref": "power" }, "powerTextFormat": "+{0}", "buyButton": { "ref": "buy" },
//     "noResourceColor": { "r": 1, "g": 0.3, "b": 0.3, "a": 1 }, "maxLevelBG": { "ref": "max" },
//     "curPowerText": { "ref": "curPower" }, "curPowerTextFormat": "{0}",
//     "curWeaponImage": { "ref": "curIcon" }, "powerTextFormat_code": "power",
//     "powerTextFormat_default": "power" } }

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/workbenches/WeaponUpgradeData.h"
#include "game/screens/hud/ResourceNeedPrefab.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlayerController;
class SceneController;

class WeaponUpgradeUIBase : public engine::Component {
public:
    using Part = WeaponUpgradeDataPart;
    using Callback = std::function<void()>;

    static constexpr float fadeSeconds = 0.5f;
    static constexpr engine::Color affordableColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Transform> nextLevelBG;
    engine::Ref<engine::Transform> needResourcesPartParent;
    engine::Ref<ResourceNeedPrefab> resourceNeedPrefab;
    engine::Ref<engine::Image> weaponImage;
    engine::Ref<engine::TextLabel> powerText;
    std::string powerTextFormat = "+{0}";
    engine::Ref<engine::Button> buyButton;
    engine::Color noResourceColor{1.0f, 0.3f, 0.3f, 1.0f};
    engine::Ref<engine::Transform> maxLevelBG;
    engine::Ref<engine::TextLabel> curPowerText;
    std::string curPowerTextFormat = "{0}";
    engine::Ref<engine::Image> curWeaponImage;

    // Services, the kind's subscriptions, the buy button; then hidden.
    void OnStart() override;
    void OnDestroyed() override;

    void Instance_OnWeaponUpgradeAreaEnter(const Part& next, const Part& current,
                                           engine::Transform& anchor, const Callback& buy);
    void UIController_OnWeaponUpgradeMaxLevel(engine::Transform& anchor);
    void Instance_OnWeaponUpgradeAreaExit() { Hide(); }
    void SceneController_OnLocationLoadStartEvent(int /*location*/) { Hide(); }
    void OnBuyButtonClick();

    void SetupNextLevel();
    void SetupMaxLevel();
    void Show();
    void Hide();

    // What tests and tools read.
    engine::Transform* UiPosition() const { return uiPosition.Get(); }
    const std::optional<Part>& NextWeapon() const { return nextWeapon; }
    const std::optional<Part>& CurWeapon() const { return curWeapon; }
    // The cells made so far, in price order (the hidden ones too).
    std::vector<ResourceNeedPrefab*> Cells() const;
    bool IsPlacing() const { return placeRoutine.IsRunning(); }

    FIELDS_FRIEND(WeaponUpgradeUIBase);

protected:
    // The kind's events.
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    // The hero's current weapon of the kind, shared.
    virtual engine::AssetRef<WeaponStatsBase> HeroWeapon() const = 0;
    // The formats of the two power texts.
    virtual const std::string& NextPowerFormat() const = 0;
    virtual const std::string& CurPowerFormat() const = 0;

    engine::Ref<PlayerController> player;
    engine::Ref<SceneController> sceneController;
    std::vector<engine::EventToken> tokens;

private:
    void PlaceAtAnchor();
    engine::Routine PlaceRoutine();
    engine::Tween& Fade(float to);

    std::vector<engine::Ref<ResourceNeedPrefab>> needResourcePart;
    engine::Ref<engine::Transform> uiPosition;
    std::optional<Part> nextWeapon;
    std::optional<Part> curWeapon;
    Callback buyButtonCallback;
    engine::RoutineHandle placeRoutine;
    engine::Tween fade;
    engine::EventToken buyToken = 0;
    engine::EventToken loadToken = 0;
};
RECORD_FIELDS(WeaponUpgradeUIBase, content, nextLevelBG, needResourcesPartParent,
              resourceNeedPrefab, weaponImage, powerText, powerTextFormat, buyButton,
              noResourceColor, maxLevelBG, curPowerText, curPowerTextFormat, curWeaponImage);

class MelleeWeaponUpgradeUI final : public WeaponUpgradeUIBase {
public:
    std::string powerTextFormat_code = "weapon_power";
    std::string powerTextFormat_default = "power";

    void OnStart() override;
    void OnDestroyed() override;
    // localizedPowerFormat from the format, a blank and the code's text (or the default word).
    void SetupLocalization();
    const std::string& LocalizedPowerFormat() const { return localizedPowerFormat; }

    FIELDS_FRIEND(MelleeWeaponUpgradeUI);

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    engine::AssetRef<WeaponStatsBase> HeroWeapon() const override;
    const std::string& NextPowerFormat() const override { return localizedPowerFormat; }
    const std::string& CurPowerFormat() const override { return localizedPowerFormat; }

private:
    std::string localizedPowerFormat;
    engine::EventToken languageToken = 0;
};
RECORD_FIELDS_DERIVED(MelleeWeaponUpgradeUI, WeaponUpgradeUIBase, powerTextFormat_code,
                      powerTextFormat_default);

class RangeWeaponUpgradeUI final : public WeaponUpgradeUIBase {
protected:
    void Subscribe() override;
    void Unsubscribe() override;
    engine::AssetRef<WeaponStatsBase> HeroWeapon() const override;
    const std::string& NextPowerFormat() const override { return powerTextFormat; }
    const std::string& CurPowerFormat() const override { return curPowerTextFormat; }
};
RECORD_FIELDS_DERIVED(RangeWeaponUpgradeUI, WeaponUpgradeUIBase);
