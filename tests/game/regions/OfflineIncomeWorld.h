#pragma once
// The offline income as the main scene holds it, made in code: the ads world (global save data
// with reward tickets, the scene controller, the region records, the hero with its inventory, the
// resource catalogue and the analytics reporter), the transfer service, the income settings with
// money rows for locations 2 and 3, the server clock with a stored stamp `minutesAway` before the
// SDK's start time, the offer screen with its buttons, texts and cell template, and the
// controller. Resource 1 has a flight model, so its icons can be counted. Header only.

#include "tests/support/game/AdsTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/regions/income/OfflineIncomeController.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "game/screens/OfflineIncomeUI.h"
#include "game/shop_ads/ResourceItemUI.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game_tests {

// 2026-01-01 00:00 UTC plus the clock's two hours, as date-time ticks.
constexpr std::int64_t ClockStartTicks = 639'028'224'000'000'000 + 72'000'000'000;

struct Drifters {
    int location = 0;
    int hired = 0;
};

inline RegionsIncome IncomeRow(int location, std::vector<ResourceIncome> resources) {
    RegionsIncome row;
    row.Location = location;
    row.Resources = std::move(resources);
    return row;
}

class OfflineIncomeWorld {
public:
    struct Setup {
        std::vector<Drifters> regions;
        // Minutes between the stored stamp and the clock's start; none: no stamp stored.
        std::optional<double> minutesAway = 150.0;
        ZellKitNetwork network = ZellKitNetwork::Local;
        std::map<std::string, sdk::AdOutcome> ads;
        int tickets = 0;
    };

    static Setup Away(std::vector<Drifters> regions, std::optional<double> minutesAway) {
        Setup setup;
        setup.regions = std::move(regions);
        setup.minutesAway = minutesAway;
        return setup;
    }

    explicit OfflineIncomeWorld(const Setup& setup) {
        sdk::SdkSettings settings;
        settings.network = setup.network;
        settings.ads = setup.ads;
        sdk::Configure(settings);
        ads.SetTickets(setup.tickets);

        model = &engine::SceneObject::Create("Wood Model");
        model->SetActive(false);
        ResourcesHelpData::ResourceDataRow row;
        row.key = 1;
        row.value.resourceSprite = woodIcon;
        row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model->GetTransform());
        ads.services.resources->data.push_back(row);
        ads.services.resources->data.push_back({0, {moneyIcon, {}, 0}});

        mover =
            &engine::SceneObject::Create("MoveResourceController").Add<MoveResourceController>();
        Singleton::AddSingleton(*mover);

        income->MoneyIncomeTable = {IncomeRow(2, {{0, 0.5f}}), IncomeRow(3, {{1, 1.0f}})};
        Singleton::AddSingleton(*income);

        StoreRegions(setup.regions);
        if (setup.minutesAway) {
            const std::int64_t ticks =
                ClockStartTicks -
                static_cast<std::int64_t>(*setup.minutesAway * 60.0 * 10'000'000.0);
            world().Store().SetString("clock", "{\"DateTimeTicks\":" + std::to_string(ticks) + "}");
        }
        BuildScreen();

        // The registry's order: the clock, then the scene with the controller.
        ZellKit::Start(ZellKitConfig{"testkey"});
        clock = &engine::SceneObject::Create("Clock").Add<UserTimeTracker>();
        clock->uniqueId = "clock";
        Singleton::AddSingleton(*clock);
        controller = &engine::SceneObject::Create("Offline Income").Add<OfflineIncomeController>();
        controller->offlineIncomeUI = engine::Ref<OfflineIncomeUI>(screen);
        sdk::ClearAnalytics();
    }

    void StoreRegions(const std::vector<Drifters>& regions) {
        world().Store().SetInt(RegionDataController::MigratedKey, 1);
        RegionDataController::RegionSaveData all;
        int type = 10;
        for (const Drifters& d : regions) {
            RegionDataController::RegionPartData record;
            record.type = type++;
            record.location = d.location;
            record.isPlayerRegion = d.hired > 0;
            for (int i = 0; i < d.hired; ++i) {
                record.hiredRegionDrifter.push_back(100 + i);
            }
            all.regionDataList.push_back(record);
        }
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    }

    // The clock starts (and the income is computed), then the loading overlay hides.
    void StartAndHideOverlay() {
        world().StepFrames(1);
        ads.services.scene->InvokeOnLoadingScreenHide();
    }
    // Past the screen's fade-in: it takes presses.
    void WaitForScreen() { world().StepSeconds(OfflineIncomeUI::ShowFadeSeconds + 0.05); }
    void StepSeconds(double seconds) { world().StepSeconds(seconds); }

    int Held(int type) const { return ads.services.heroInventory->GetResource(type); }
    int Flying() const { return engine::ObjectPool::Shared().SpawnedCount(*model); }
    GameTestWorld& world() { return ads.world; }

    AdsTestWorld ads; // first: the engine, the store and the services outlive the rest
    std::shared_ptr<OfflineIncomeData> income = std::make_shared<OfflineIncomeData>();
    std::shared_ptr<engine::Texture> woodIcon = std::make_shared<engine::Texture>();
    std::shared_ptr<engine::Texture> moneyIcon = std::make_shared<engine::Texture>();
    engine::SceneObject* model = nullptr;
    MoveResourceController* mover = nullptr;
    UserTimeTracker* clock = nullptr;
    OfflineIncomeController* controller = nullptr;
    OfflineIncomeUI* screen = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* rvButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::TextLabel* rvText = nullptr;
    engine::TextLabel* adsText = nullptr;
    engine::TextLabel* ticketsText = nullptr;
    engine::Transform* list = nullptr;
    engine::Transform* scrollBar = nullptr;

private:
    void BuildScreen() {
        engine::SceneObject& root = engine::SceneObject::Create("Offline Income Screen");
        group = &root.Add<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        screen = &root.Add<OfflineIncomeUI>();
        auto child = [&root](const char* name) -> engine::SceneObject& {
            engine::SceneObject& o = engine::SceneObject::Create(name);
            o.GetTransform().SetParent(&root.GetTransform());
            return o;
        };
        rvButton = &child("Rv Button").Add<engine::Button>();
        rvButton->GetTransform().SetWorldPosition({4.0f, 1.0f, 0.0f});
        continueButton = &child("Continue Button").Add<engine::Button>();
        rvText = &child("Rv Text").Add<engine::TextLabel>();
        adsText = &child("Ads Text").Add<engine::TextLabel>();
        ticketsText = &child("Tickets Text").Add<engine::TextLabel>();
        list = &child("List").GetTransform();
        scrollBar = &child("Scroll Bar").GetTransform();

        engine::SceneObject& cell = engine::World::Current().CreateDetached("Cell", nullptr);
        ResourceItemUI& item = cell.Add<ResourceItemUI>();
        engine::SceneObject& icon =
            engine::World::Current().CreateDetached("Icon", &cell.GetTransform());
        item.Icon = engine::Ref<engine::Image>(&icon.Add<engine::Image>());
        engine::SceneObject& amount =
            engine::World::Current().CreateDetached("Amount", &cell.GetTransform());
        item.AmountText = engine::Ref<engine::TextLabel>(&amount.Add<engine::TextLabel>());

        screen->content = engine::Ref<engine::CanvasGroup>(group);
        screen->rvButton = engine::Ref<engine::Button>(rvButton);
        screen->continueButton = engine::Ref<engine::Button>(continueButton);
        screen->rvText = engine::Ref<engine::TextLabel>(rvText);
        screen->adsText = engine::Ref<engine::TextLabel>(adsText);
        screen->ticketsText = engine::Ref<engine::TextLabel>(ticketsText);
        screen->rvTextFormat = "Get x{0}";
        screen->scrollRect = engine::Ref<engine::Transform>(list);
        screen->scrollBar = engine::Ref<engine::Transform>(scrollBar);
        screen->resourceItemUIPrefab = engine::Ref<ResourceItemUI>(&item);
        root.SetActive(false);
    }
};

} // namespace game_tests
