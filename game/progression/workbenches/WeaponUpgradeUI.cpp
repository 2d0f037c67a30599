/*
 * Fills, places and fades an upgrade panel in answer to workbench events. An enter event stores
 * both rows, the anchor and the buy action, then goes through SetupNextLevel and Show; a max-level
 * event takes SetupMaxLevel and Show instead. Show and Hide share one fade tween, and starting
 * either fade kills the other together with its completion step, which decides whether the content
 * ends up touchable or switched off. The anchor must be set before Show, because placement reads
 * it at once and the per-frame loop lives only as long as it does.
 */
#include "game/progression/workbenches/WeaponUpgradeUI.h"

#include "engine/core/Clone.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/screens/ScreenAnchor.h"

#include <cmath>

namespace {

void SetActive(engine::Transform* transform, bool value) {
    if (transform != nullptr) {
        transform->Object().SetActive(value);
    }
}

// Rounds down, so 12.7 gives 12 and a loss of 0.5 gives -1. NaN and infinities fail the finite
// test, and the 2.0e9 bound stays below the int maximum of 2147483647, so the cast is defined for
// whatever passes.
int FloorPower(float power) {
    const float floored = std::floor(power);
    // A power out of the int range is broken content; it shows as 0 rather than overflowing.
    return std::isfinite(floored) && std::fabs(floored) < 2.0e9f ? static_cast<int>(floored) : 0;
}

} // namespace

void WeaponUpgradeUIBase::OnStart() {
    player = Singleton::TryGetSingleton<PlayerController>();
    sceneController = Singleton::TryGetSingleton<SceneController>();
    Subscribe();
    if (SceneController* scene = sceneController.Get()) {
        loadToken = scene->OnLocationLoadStartEvent.Subscribe(
            *this, [this](int location) { SceneController_OnLocationLoadStartEvent(location); });
    }
    if (engine::Button* button = buyButton.Get()) {
        buyToken = button->OnClick.Subscribe(*this, [this] { OnBuyButtonClick(); });
    }
    if (engine::CanvasGroup* group = content.Get();
        group != nullptr && &group->Object() == &Object()) {
        engine::Log::Warning("upgrade panel '{}': its content is its own object; it is faded but "
                             "never switched off",
                             Name());
    }
    Hide();
}

void WeaponUpgradeUIBase::OnDestroyed() {
    Unsubscribe();
    if (SceneController* scene = sceneController.Get()) {
        scene->OnLocationLoadStartEvent.Unsubscribe(loadToken);
    }
    if (engine::Button* button = buyButton.Get()) {
        button->OnClick.Unsubscribe(buyToken);
    }
    fade.Kill();
}

// Rows and action are stored as copies, since the panel uses them after the event has returned.
// When this arrives during a fade-out, the new anchor survives because Show kills the fade whose
// end would have cleared it.
void WeaponUpgradeUIBase::Instance_OnWeaponUpgradeAreaEnter(const Part& next, const Part& current,
                                                            engine::Transform& anchor,
                                                            const Callback& buy) {
    nextWeapon = next;
    curWeapon = current;
    uiPosition = &anchor;
    buyButtonCallback = buy;
    SetupNextLevel();
    Show();
}

void WeaponUpgradeUIBase::UIController_OnWeaponUpgradeMaxLevel(engine::Transform& anchor) {
    uiPosition = &anchor;
    SetupMaxLevel();
    Show();
}

void WeaponUpgradeUIBase::OnBuyButtonClick() {
    if (buyButtonCallback) {
        // A copy: the purchase closes and reopens the panel, replacing the stored action.
        Callback action = buyButtonCallback;
        action();
    }
}

void WeaponUpgradeUIBase::SetupNextLevel() {
    const WeaponStatsBase* next = nextWeapon.has_value() ? nextWeapon->Weapon() : nullptr;
    const WeaponStatsBase* cur = curWeapon.has_value() ? curWeapon->Weapon() : nullptr;
    if (next == nullptr || cur == nullptr) {
        engine::Log::Warning("upgrade panel '{}': offered rows without a weapon", Name());
    }
    if (engine::Image* image = weaponImage.Get()) {
        image->SetSprite(next != nullptr ? next->weaponSprite : nullptr);
    }
    // All cells go dark first and the loop below switches on just those it fills, so going from a
    // three-entry price to a one-entry price leaves two made cells hidden for reuse.
    for (const engine::Ref<ResourceNeedPrefab>& cell : needResourcePart) {
        if (ResourceNeedPrefab* c = cell.Get()) {
            c->Object().SetActive(false);
        }
    }
    PlayerController* hero = player.Get();
    const InventoryDataHolder* wallet = hero != nullptr ? hero->Inventory() : nullptr;
    static const Part::ResourceTable none;
    const Part::ResourceTable& price =
        nextWeapon.has_value() ? nextWeapon->needResourcesToUpgrade : none;
    std::size_t i = 0;
    // Cells are matched to price entries by position, and missing ones are cloned and kept. With
    // 50 of resource 1 and 5 of resource 2 against a price of 40 and 10, the first cell is white,
    // the second takes noResourceColor and the button below stays off.
    for (const auto& [type, count] : price) {
        ResourceNeedPrefab* cell =
            i < needResourcePart.size() ? needResourcePart[i].Get() : nullptr;
        if (cell == nullptr) {
            const ResourceNeedPrefab* prefab = resourceNeedPrefab.Get();
            if (prefab == nullptr) {
                engine::Log::Warning("upgrade panel '{}': no price cell template", Name());
                break;
            }
            cell = &engine::Clone(*prefab, needResourcesPartParent.Get());
            if (i < needResourcePart.size()) {
                needResourcePart[i] = cell; // the earlier one was destroyed
            } else {
                needResourcePart.emplace_back(cell);
            }
        }
        const bool held = wallet != nullptr && wallet->HasResource(type, count);
        cell->Setup(type, count, held ? affordableColor : noResourceColor);
        cell->Object().SetActive(true);
        ++i;
    }
    if (engine::Button* button = buyButton.Get()) {
        button->SetInteractable(wallet != nullptr && wallet->HasResource(price));
    }
    if (engine::TextLabel* text = powerText.Get()) {
        // The difference is floored, not each power: 12.1 after 10.9 gains 1.2 and shows 1, while
        // the floored powers would differ by 2. A missing weapon counts as power 0.
        const float gain = (next != nullptr ? next->weaponPower : 0.0f) -
                           (cur != nullptr ? cur->weaponPower : 0.0f);
        text->SetText(ResourceDropCounter::FormatValue(NextPowerFormat(), FloorPower(gain)));
    }
    SetActive(nextLevelBG.Get(), true);
    SetActive(maxLevelBG.Get(), false);
}

void WeaponUpgradeUIBase::SetupMaxLevel() {
    // The max-level event brings no row, so one is built here from the hero's weapon with an empty
    // price; without a hero or weapon the icon gets no sprite and the power shows 0.
    Part held;
    held.weapon = HeroWeapon();
    curWeapon = held;
    const WeaponStatsBase* weapon = held.Weapon();
    if (engine::Image* image = curWeaponImage.Get()) {
        image->SetSprite(weapon != nullptr ? weapon->weaponSprite : nullptr);
    }
    if (engine::TextLabel* text = curPowerText.Get()) {
        text->SetText(ResourceDropCounter::FormatValue(
            CurPowerFormat(), FloorPower(weapon != nullptr ? weapon->weaponPower : 0.0f)));
    }
    SetActive(nextLevelBG.Get(), false);
    SetActive(maxLevelBG.Get(), true);
}

std::vector<ResourceNeedPrefab*> WeaponUpgradeUIBase::Cells() const {
    return screen_anchor::LiveCells(needResourcePart);
}

void WeaponUpgradeUIBase::PlaceAtAnchor() {
    if (engine::CanvasGroup* group = content.Get()) {
        screen_anchor::PlaceAtAnchor(uiPosition.Get(), group->Object());
    }
}

// Runs until the anchor reads null, which happens when Hide's fade ends or when the anchor object
// is destroyed.
engine::Routine WeaponUpgradeUIBase::PlaceRoutine() {
    while (uiPosition.Get() != nullptr) {
        PlaceAtAnchor();
        co_await engine::NextFrame{};
    }
}

engine::Tween& WeaponUpgradeUIBase::Fade(float to) {
    fade.Kill();
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        // With no content this hands back the killed tween; Show and Hide both test the content
        // first, so neither chains a step onto it.
        return fade;
    }
    fade = engine::FadeTo(*group, to, fadeSeconds);
    return fade;
}

void WeaponUpgradeUIBase::Show() {
    // The old loop is stopped first, so repeated calls leave one running. Placing before the
    // content is switched on keeps it from appearing at its last position.
    StopRoutine(placeRoutine);
    PlaceAtAnchor();
    placeRoutine = StartRoutine(PlaceRoutine());
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        return;
    }
    group->Object().SetActive(true);
    engine::Ref<engine::CanvasGroup> ref(group);
    // A redraw of a shown panel does not touch these flags beforehand, so its button stays usable
    // during the fade; after Hide they return only here.
    Fade(1.0f).OnComplete([ref] {
        if (engine::CanvasGroup* g = ref.Get()) {
            g->SetInteractable(true);
            g->SetBlocksTouches(true);
        }
    });
}

void WeaponUpgradeUIBase::Hide() {
    engine::CanvasGroup* group = content.Get();
    if (group == nullptr) {
        StopRoutine(placeRoutine);
        uiPosition = nullptr;
        return;
    }
    group->SetInteractable(false);
    group->SetBlocksTouches(false);
    engine::Ref<WeaponUpgradeUIBase> self(this);
    engine::Ref<engine::CanvasGroup> ref(group);
    Fade(0.0f).OnComplete([self, ref] {
        WeaponUpgradeUIBase* panel = self.Get();
        engine::CanvasGroup* g = ref.Get();
        // Its own object stays on: switched off, the panel would hear no event to reopen.
        if (g != nullptr && (panel == nullptr || &g->Object() != &panel->Object())) {
            g->Object().SetActive(false);
        }
        if (panel != nullptr) {
            // Placement goes on through the fade-out, so the fading panel still follows its
            // anchor; both are dropped only now.
            panel->StopRoutine(panel->placeRoutine);
            panel->uiPosition = nullptr;
        }
    });
}
