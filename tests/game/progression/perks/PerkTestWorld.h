#pragma once
// The perk service on a real preference store: a game test world, the service made on its own
// object and registered as the scene's registry would, and its two editor assets.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/startup/Singleton.h"
#include "game/progression/perks/Modifiers.h"
#include "sdk/SdkSettings.h"

#include <memory>
#include <string>

namespace game_tests {

class PerkTestWorld {
public:
    PerkTestWorld() { RemoteSettings::ForgetReports(); }
    ~PerkTestWorld() { RemoteSettings::ForgetReports(); }

    GameTestWorld world;
    std::shared_ptr<ModifiersHelpData> help = std::make_shared<ModifiersHelpData>();
    std::shared_ptr<ModifiersUpgradesData> upgrades = std::make_shared<ModifiersUpgradesData>();

    // The remote text the SDK hands over for the offers.
    void SetRemoteOffers(std::string text) {
        sdk::SdkSettings settings;
        ZellKitGameConfig config;
        config.ModifiersUpgradesData = std::move(text);
        settings.remoteSettings = config;
        sdk::Configure(settings);
    }

    // Makes and registers the service (which loads, migrates and reads the offers).
    Modifiers& StartModifiers() {
        Modifiers& modifiers = engine::SceneObject::Create("Modifiers").Add<Modifiers>();
        modifiers.help = help;
        modifiers.upgrades = upgrades;
        Singleton::AddSingleton(modifiers);
        return modifiers;
    }
};

} // namespace game_tests
