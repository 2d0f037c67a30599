#pragma once
// The publisher SDK's start-up hook and the ad placement names every ad request passes.

class ZellKitApp {
public:
    static constexpr const char* AD_INTERSTITIAL_LEVEL_COMPLETED =
        "ad_interstitial_level_completed";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_FAILED = "ad_interstitial_level_failed";
    static constexpr const char* AD_INTERSTITIAL_TILE_OPEN = "ad_interstitial_tile_open";
    static constexpr const char* AD_INTERSTITIAL_LEVEL_UP = "ad_interstitial_level_up";
    static constexpr const char* AD_INTERSTITIAL_WEAPON_UPGRADE = "ad_interstitial_weapon_upgrade";
    static constexpr const char* AD_INTERSTITIAL_LOOT_REGION_BASE =
        "ad_interstitial_loot_region_base";
    static constexpr const char* AD_INTERSTITIAL_HIRE_DRIFTER = "ad_interstitial_hire_drifter";
    static constexpr const char* AD_INTERSTITIAL_FAST_TRAVEL = "ad_interstitial_fast_travel";
    static constexpr const char* AD_INTERSTITIAL_CHANGE_LOCATION =
        "ad_interstitial_change_location";
    static constexpr const char* AD_INTERSTITIAL_CLOSE_MAP = "ad_interstitial_close_map";
    static constexpr const char* AD_INTERSTITIAL_RESOURCE_REMOVE =
        "ad_interstitial_resource_remove";
    static constexpr const char* AD_REWARDED_CONTINUE_PLAYING = "ad_rewarded_continueplaying";
    static constexpr const char* AD_REWARDED_GET_RESOURCE_WORKBENCH =
        "ad_rewarded_get_resource_workbench";
    static constexpr const char* AD_REWARDED_GETX2_OFFLINE_INCOME =
        "ad_rewarded_getx2_offline_income";
    // Not a text built from its own name: the placement was renamed and the constant was not.
    static constexpr const char* AD_REWARDED_REROLL_PERKS = "ad_rewarded_change_perks";
    static constexpr const char* AD_REWARDED_RV_PERK = "ad_rewarded_get_rv_perk";
    static constexpr const char* AD_REWARDED_EXTRA_PERK = "ad_rewarded_get_extra_perk";
    static constexpr const char* AD_REWARDED_GET_RESOURCE_STACK = "ad_rewarded_get_resource_stack";

    // Run once by the run-on-load hook before any scene loads: fills the SDK's configuration
    // record with the app key (a setting of the content's settings file, never a constant),
    // starts the SDK and shows the banner.
    static void Init();
};
