#pragma once
// PlayerLevelUIController: the head-up display's level bar (the fill of the progress within the
// current level and the text "<word for level><format>" with the level number and rank name), and
// the place where the level-up interstitial is offered.
//
// The fill follows every XP change (0.5 s, bouncing ease-out). The text is rebuilt 0.5 s after it
// is asked for and typed out over 1 s (real time): at start, on every language change, and after
// each level-up once its level-up step has run. The level-up step follows the close of a perk
// choice window (UIController::OnModifiersUIHide) or, for a level-up that no perk window took
// (perk upgrades off, or no perk screen listening), the end of its level-up sequence: 1 s later,
// and once the world map is closed, the interstitial "ad_interstitial_level_up" is offered when
// one is ready and no count-down runs; the text follows when that interstitial closes, or at once
// when none is offered or nothing could be shown. An interstitial whose close never comes (a
// count-down pop-up that went away, an ad that never reports back) holds the text back for at
// most InterstitialWaitLimit seconds of real time; a close that comes later changes nothing more.
//
//   { "type": "PlayerLevelUIController", "fields": { "levelFillImage": {...},
//     "levelNumText": {...}, "levelNumFormat": " {0} {1}", "lvl_code": "level_word",
//     "lvl_default": "LVL", "playerLevelData": { "asset": "data/PlayerLevelData.asset.json" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/levels/PlayerLevelData.h"

#include <string>

class PlayerController;

class PlayerLevelUIController final : public engine::Component {
public:
    static constexpr const char* InterstitialPlace = "ad_interstitial_level_up";
    static constexpr float FillSeconds = 0.5f;
    static constexpr double TextDelaySeconds = 0.5;
    static constexpr float TypeSeconds = 1.0f;
    static constexpr double InterDelaySeconds = 1.0;
    static constexpr double InterstitialWaitLimit = 30.0;

    engine::Ref<engine::Image> levelFillImage;
    engine::Ref<engine::TextLabel> levelNumText;
    // {0} the shown level number, {1} the rank name; put after the word for level.
    std::string levelNumFormat = " {0} {1}";
    std::string lvl_code;
    std::string lvl_default = "LVL";
    engine::AssetRef<PlayerLevelData> playerLevelData;

    void OnStart() override;
    void OnDestroyed() override;

    // The fill, and the text when a level-up is due.
    void UpdateUI();
    // Rebuilds the text after TextDelaySeconds; a later call replaces one still waiting.
    void SetupLevelText();
    // The level-up step after a perk window closed.
    void CheckToStartInter();

    const std::string& LocalizedStringFormat() const { return localizedStringFormat; }
    bool IsMapOpen() const { return isMapOpen; }

    FIELDS_FRIEND(PlayerLevelUIController);

private:
    engine::Routine SetupLevelTextRoutine();
    engine::Routine LevelUpStepRoutine();
    void LevelUpStep();
    void ShowLevelUp();
    void OnLevelUpSequenceEnd();

    engine::Ref<PlayerController> playerController;
    std::string localizedStringFormat;
    bool isMapOpen = false;
    bool isLevelUp = true;
    engine::RoutineHandle textRoutine;
    engine::EventToken xpToken = 0;
    engine::ScopedSubscription languageSubscription;
};
RECORD_FIELDS(PlayerLevelUIController, levelFillImage, levelNumText, levelNumFormat, lvl_code,
              lvl_default, playerLevelData);
// Its references name types this header only declares.
COMPONENT_TYPE_IN_SOURCE(PlayerLevelUIController);
