/*
 * Closes the world map, pays out the loot steps that were postponed while it was open, and turns a
 * lost region into a fade and a halved stock. Events and button clicks arrive through
 * subscriptions: those of the buttons last as long as the component, those of the hub only while
 * it is enabled. Both ways of closing end in HideMap, which shuts the map before it runs the held
 * steps. ShowFail and HideLoseUI are opposites around CrossFade, but only ShowFail touches saved
 * data.
 */
#include "game/map_travel/opening/MapContentUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationData.h"
#include "game/map_travel/opening/OpenMapButton.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/records/RegionDataController.h"

#include <fmt/format.h>

#include <utility>

// The click handlers hold a Ref and look it up on each press, so a press that comes after this
// component is gone does nothing.
void MapContentUI::OnStart() {
    engine::Ref<MapContentUI> self(*this);
    if (engine::Button* close = closeButton.Get()) {
        buttonSubscriptions.push_back(close->OnClick.SubscribeScoped([self] {
            if (MapContentUI* m = self.Get()) {
                m->HideMap();
            }
        }));
    }
    if (engine::Button* close = closeLoseButton.Get()) {
        buttonSubscriptions.push_back(close->OnClick.SubscribeScoped([self] {
            if (MapContentUI* m = self.Get()) {
                m->HideLoseUI();
            }
        }));
    }
    if (engine::CanvasGroup* main = mainContent.Get()) {
        main->SetAlpha(1.0f);
    }
    // Only touches are switched off here, since the lost content lies over the same screen and
    // would otherwise catch presses meant for the main content.
    if (engine::CanvasGroup* lost = loseContent.Get()) {
        lost->SetBlocksTouches(false);
        lost->SetInteractable(false);
    }
}

void MapContentUI::OnEnabled() {
    subscription = UIController::OnAddDeathDropCallback.SubscribeScoped(
        [this](const ui_events::Callback& callback) { AddDeathDrop(callback); });
    closeSubscription = UIController::OnCloseMap.SubscribeScoped([this] { HideMap(); });
    loseSubscription =
        UIController::OnAttackRegionLose.SubscribeScoped([this](int) { ShowFail(); });
}

// Assigning an empty subscription ends the old one, so the handlers that captured the bare this
// pointer cannot be called while disabled. Drops already held stay in the list.
void MapContentUI::OnDisabled() {
    subscription = engine::ScopedSubscription();
    closeSubscription = engine::ScopedSubscription();
    loseSubscription = engine::ScopedSubscription();
}

// An empty callback is refused here, which is why RunHeldDrops can call each step without testing
// it.
void MapContentUI::AddDeathDrop(const ui_events::Callback& callback) {
    if (callback) {
        heldDrops.push_back(callback);
    }
}

void MapContentUI::OnDestroyed() {
    if (heldDrops.empty()) {
        return;
    }
    if (engine::Engine::Get().IsShuttingDown()) {
        // No items can be thrown into a world that is going away.
        engine::Log::Warning("world map: the game quits with {} held death drop(s); they are lost",
                             heldDrops.size());
        heldDrops.clear();
        return;
    }
    // Gone before its close button was pressed: the close will never come, so drop now.
    RunHeldDrops();
}

// Also reached through OnCloseMap, so it must not raise that event itself or it would call itself
// again. With nothing held, the last step does nothing.
void MapContentUI::HideMap() {
    if (OpenMapButton* button = openMapButton.Get()) {
        button->HideMap();
    } else if (UIController* hub = UIController::Instance()) {
        hub->HideMapUI();
    }
    RunHeldDrops();
}

// Alpha takes a second to change, but touches switch over at once, so a half-faded panel never
// takes a press meant for the other one.
void MapContentUI::CrossFade(bool toLost) {
    engine::CanvasGroup* lost = loseContent.Get();
    engine::CanvasGroup* main = mainContent.Get();
    if (lost != nullptr) {
        engine::FadeTo(*lost, toLost ? 1.0f : 0.0f, 1.0f);
        lost->SetBlocksTouches(toLost);
        lost->SetInteractable(toLost);
    }
    if (main != nullptr) {
        engine::FadeTo(*main, toLost ? 0.0f : 1.0f, 1.0f);
        main->SetBlocksTouches(!toLost);
        main->SetInteractable(!toLost);
    }
}

// The fade comes before the service checks, so the lost screen appears even when the loss cannot
// be worked out. The int that the event carries is not used; the location is read from the attack
// service instead.
void MapContentUI::ShowFail() {
    CrossFade(true);
    const auto* attacks = Singleton::TryGetSingleton<RegionAttackController>();
    auto* regions = Singleton::TryGetSingleton<RegionDataController>();
    if (attacks == nullptr || regions == nullptr) {
        engine::Log::Error("map: a lost region without its attack or region services");
        return;
    }
    const int location = attacks->CurAttackRegion.second;
    if (engine::TextLabel* name = locationNameText.Get()) {
        // Without the location service the settings are default-built, and the label falls back on
        // whatever default name they hold.
        const LocationData::LocationSettings settings =
            Singleton::TryGetSingleton<LocationData>() != nullptr
                ? LocationData::GetLocationSettings(location)
                : LocationData::LocationSettings{};
        LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(settings.locationCode);
        name->SetText(message.hasLocalization ? message.text : settings.defaultLocationName);
    }
    // This is a copy of the list, and record points into it. It has to live until the save below
    // has read the record's fields; a pointer into a temporary would dangle.
    const auto all = regions->GetAllRegions().regionDataList;
    const RegionDataController::RegionPartData* record = nullptr;
    for (const auto& candidate : all) {
        if (candidate.location == location) {
            record = &candidate;
        }
    }
    // All icons are hidden before the record is checked, so a location without a record shows no
    // icons left over from an earlier loss.
    for (const auto& image : itemsImages) {
        if (engine::Image* i = image.Get()) {
            i->Object().SetActive(false);
        }
    }
    if (record == nullptr) {
        engine::Log::Error("map: lost location {} has no region record; nothing is taken",
                           location);
        return;
    }
    // The loop below changes this local table, and nothing reaches the region record until
    // SaveRegionsData is called. Types after the fourth stay in the table untouched and are saved
    // in full.
    ResourcesHelpData::ResourceTable stock = record->resourceData.GetAllResources();
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    std::size_t cell = 0;
    std::vector<std::string> lost;
    for (auto& [type, amount] : stock) {
        if (cell >= 4) {
            break;
        }
        // Rounding favours the player: 7 loses 3 and keeps 4, while 1 loses 0, keeps 1 and still
        // fills a cell with "-0".
        const int half = amount / 2;
        amount -= half;
        // The two lists are checked separately because they may be shorter than four or differ in
        // length. The stock is reduced even when there is no cell to show it.
        if (cell < itemsImages.size()) {
            if (engine::Image* image = itemsImages[cell].Get()) {
                image->Object().SetActive(true);
                if (catalogue != nullptr && catalogue->HasResourceData(type)) {
                    image->SetSprite(catalogue->GetResourceData(type).resourceSprite);
                }
            }
        }
        if (cell < itemsCount.size()) {
            if (engine::TextLabel* text = itemsCount[cell].Get()) {
                text->SetText(fmt::format("-{}", half));
            }
        }
        lost.push_back(fmt::format("{} of {}", half, type));
        ++cell;
    }
    ResourcesHelpData::SavedResourceData reduced;
    reduced.SetResource(stock);
    // The arguments go by position, and the whole record is written back; only the resources
    // differ from what was read.
    regions->SaveRegionsData(record->uniqueId, record->type, record->location,
                             record->isPlayerRegion, reduced, record->hiredRegionDrifter,
                             record->isCatchedOnMap, record->killedRegionDefenceBosses,
                             record->regionDefenceBossCount, record->isPlayerCathRegionOnce);
    SaveLoadSystem::ForseSave(); // the loss reaches the disk at this frame's end
    std::string text;
    for (const std::string& part : lost) {
        text += (text.empty() ? "" : ", ") + part;
    }
    engine::Log::Info("map: location {} is lost; its stock loses {}", location,
                      text.empty() ? std::string("nothing") : text);
}

// Closing goes through the hub's event, which comes back to HideMap while this component is
// enabled, so the held drops run here too.
void MapContentUI::HideLoseUI() {
    UIController::InvokeOnCloseMap();
    CrossFade(false);
}

void MapContentUI::RunHeldDrops() {
    // Taken out first: a step that hands over a new one adds it for the next close, and none of
    // these can run twice.
    std::vector<ui_events::Callback> due = std::move(heldDrops);
    // A moved-from vector is only promised to be valid, not empty, so it is cleared before a step
    // can add to it.
    heldDrops.clear();
    for (const ui_events::Callback& step : due) {
        step();
    }
}
