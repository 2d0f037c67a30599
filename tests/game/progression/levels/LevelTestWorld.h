#pragma once
// The hero's levels on a real preference store: the ads world (the analytics reporter and the
// hero it reads, the interstitial pop-up table), a level table of thresholds 10, 30 and 60 with
// rank names, the hero's level controller on the hero, and the perk offers whose switch decides
// whether a level-up goes to the perk screens. Header only.

#include "tests/support/game/AdsTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/levels/PlayerLevelData.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

#include <memory>
#include <string>
#include <vector>

namespace game_tests {

inline std::shared_ptr<PlayerLevelData> LevelTable(std::vector<float> thresholds = {10, 30, 60}) {
    auto data = std::make_shared<PlayerLevelData>();
    const std::vector<std::string> ranks = {"Rookie", "Scrapper", "Boss", "Legend", "King"};
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        PlayerLevelData::LevelUpData row;
        row.rankName_default = ranks[i % ranks.size()];
        row.needXP = thresholds[i];
        data->levelsNeedData.push_back(row);
    }
    return data;
}

class LevelTestWorld {
public:
    explicit LevelTestWorld(bool perkUpgrades = false) {
        offers->upgradesEnabled = perkUpgrades;
        Singleton::AddSingleton(*offers);
        levels = &Hero().Object().Add<PlayerLevelController>();
        // Added to a live hero, it woke without data (said in the log); content sets the data
        // before the wake, which the second wake stands for.
        levels->playerLevelData = data;
        levels->OnWake();
        // The hero started in the reporter's first frame; its level controller is wired as the
        // hero's start wires it.
        levels->Initialization(&Hero(), nullptr, nullptr);
        started = StaticEventBus::OnLevelUpAnimationStart.SubscribeScoped([this] { ++starts; });
        ended = StaticEventBus::OnLevelUpAnimationEnd.SubscribeScoped([this] { ++ends; });
    }

    PlayerController& Hero() { return *ads.services.hero; }
    void Seconds(double seconds) { ads.world.StepSeconds(seconds); }

    AdsTestWorld ads;
    std::shared_ptr<PlayerLevelData> data = LevelTable();
    std::shared_ptr<ModifiersUpgradesData> offers = std::make_shared<ModifiersUpgradesData>();
    PlayerLevelController* levels = nullptr;
    int starts = 0;
    int ends = 0;

private:
    engine::ScopedSubscription started;
    engine::ScopedSubscription ended;
};

} // namespace game_tests
