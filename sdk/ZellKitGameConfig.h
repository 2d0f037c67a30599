#pragma once
// The SDK's game-settings record: the remote settings as one plain record, under the SDK's own
// field names. ZellKit::gameConfig() hands it over.
//
// Most fields are JSON texts that a reader (a data asset or a service) writes over its own editor
// values, through the game's one safe path for that (game/foundation/RemoteSettings.h); the
// layout of each text belongs to its reader. BridgeUpgradeCostData is lines of comma-separated
// values and is not read during play. The integers are read where they are used.
//
// A field the settings do not carry reads as an empty text or 0: the world map is disabled, the
// hours between counter-attacks are 0 and the cloth shop refreshes at once.
//
// In the stand-in the record comes from the content's settings/remote.json
// (sdk::LoadRemoteSettings) or from the runner's --sdk file (its "remoteSettings" object), both
// read by the field list below.

#include "engine/serial/Fields.h"

#include <string>

struct ZellKitGameConfig {
    std::string OpenBlockerCostData;
    std::string BridgeUpgradeCostData;
    std::string RVResourceStackData;
    std::string TrashCanData;
    std::string CharactersData;
    std::string InAppPurchaseData;
    std::string OfflineIncomeData;
    std::string DiscordData;
    std::string ModifiersUpgradesData;
    std::string AudioData;
    // Non-zero: the world map can be opened.
    int IsMapEnabled = 0;
    // Hours between counter-attacks on a region.
    int regionAttackTimePeriod = 0;
    std::string InterPopupData;
    // Hours until the cloth shop's offer refreshes.
    int ClothShopRefreshRate = 0;
    std::string TicketsCostData;

    bool operator==(const ZellKitGameConfig&) const = default;
};

// The names are the SDK's; renaming one breaks every settings file written for it.
RECORD_FIELDS(ZellKitGameConfig, OpenBlockerCostData, BridgeUpgradeCostData, RVResourceStackData,
              TrashCanData, CharactersData, InAppPurchaseData, OfflineIncomeData, DiscordData,
              ModifiersUpgradesData, AudioData, IsMapEnabled, regionAttackTimePeriod,
              InterPopupData, ClothShopRefreshRate, TicketsCostData);
