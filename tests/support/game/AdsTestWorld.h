#pragma once
// A game test world with what the ads gateway needs registered: the analytics world (the global
// save data with its reward tickets in the real store, and a started analytics reporter with the
// services it reads), an interstitial pop-up table, and the gateway's and the console's static
// state back at a fresh run.

#include "tests/support/game/AnalyticsTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/screens/QAConsole.h"
#include "game/shop_ads/ADSController.h"
#include "game/shop_ads/InterPopupData.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "sdk/SdkSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {

inline void ResetAdsStatics() {
    ADSController::ResetRunState();
    RemoteSettings::ForgetReports();
    QAConsole::IsInterEnabled = true;
    QAConsole::IsRewardedEnabled = true;
}

class AdsTestWorld {
public:
    AdsTestWorld() {
        ResetAdsStatics();
        services.StartReporter();
        popups = std::make_shared<InterPopupData>();
        Singleton::AddSingleton(*popups);
        sdk::ClearAdCalls();
        sdk::ClearAnalytics();
    }
    ~AdsTestWorld() {
        ResetAdsStatics();
        sdk::ClearAdCalls();
    }
    AdsTestWorld(const AdsTestWorld&) = delete;
    AdsTestWorld& operator=(const AdsTestWorld&) = delete;

    // The SDK's ad outcomes and remote settings, set in one go (sdk::Configure replaces both).
    void Configure(std::map<std::string, sdk::AdOutcome> ads, std::string interPopupText = "") {
        sdk::SdkSettings settings;
        settings.ads = std::move(ads);
        ZellKitGameConfig remote;
        remote.InterPopupData = std::move(interPopupText);
        settings.remoteSettings = remote;
        sdk::Configure(settings);
    }

    // A stand-in for the count-down pop-up: listens to the hub's count-down event while this
    // world lives (its object is the owner) and keeps the end actions it is handed, unrun.
    void ListenForCountdown() {
        engine::SceneObject& popup = engine::SceneObject::Create("Countdown Listener");
        UIController::OnShowCountDown.Subscribe(
            popup, [this](const ADSController::CloseAction& end) { countdowns.push_back(end); });
    }

    void SetEditorRows(std::vector<InterPopupData::PlaceStruct> rows) {
        popups->PlaceStructs = std::move(rows);
    }

    int Tickets() const { return save->data->rewardTickets.Value(); }
    void SetTickets(int tickets) { save->data->rewardTickets.SetValue(tickets); }
    std::string StoredTickets() { return world.Store().GetString("RewardTickets"); }

    // The SDK operations asked for so far, by name only.
    static std::vector<std::string> AdOperations() {
        std::vector<std::string> names;
        for (const sdk::AdCall& call : sdk::AdCalls()) {
            names.push_back(call.operation);
        }
        return names;
    }

    AnalyticsTestWorld services; // first: the engine, the store and the services outlive the rest
    GameTestWorld& world = services.world;
    GlobalSaveData* save = services.save;
    std::shared_ptr<InterPopupData> popups;
    std::vector<ADSController::CloseAction> countdowns; // handed to ListenForCountdown's listener
};

// A test's record of what happened, in order.
using Journal = std::vector<std::string>;

} // namespace game_tests
