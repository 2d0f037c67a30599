#pragma once
// RandomQuestPart: one editor row of the shelter giver's quest list: the collect quest asset, the
// least furthest-reached location at which it is offered, and the lines spoken when it is given
// and when it is rewarded. The lines are shown as written (no text codes); an empty list speaks
// an empty line. The minimum location is one of SceneControllerData's location keys
// (GetLocationKeys, for the editor).
//
// The row keeps the asset; the giver holds the registry's copy of the row's quest beside it (the
// copy carries the same id, which is all the giver compares).
//
//   { "collectQuestData": { "asset": "data/quests/X.asset.json" }, "minLocationToShow": 2,
//     "onAddQuestDialog": ["..."], "onGiveRewardDialog": ["..."] }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/characters/quests/assets/CollectQuestData.h"
#include "game/foundation/tools/NamedKeys.h"

#include <string>
#include <vector>

struct RandomQuestPart {
    engine::AssetRef<CollectQuestData> collectQuestData;
    int minLocationToShow = 0;
    std::vector<std::string> onAddQuestDialog;
    std::vector<std::string> onGiveRewardDialog;

    // The row's quest id; empty for a row without an asset.
    std::string QuestId() const {
        return collectQuestData ? collectQuestData->questIdentificator : std::string();
    }
    static const NamedKeyList& GetLocationKeys();
};
RECORD_FIELDS(RandomQuestPart, collectQuestData, minLocationToShow, onAddQuestDialog,
              onGiveRewardDialog);
