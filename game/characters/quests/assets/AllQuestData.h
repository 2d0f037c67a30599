#pragma once
// AllQuestData: the registered catalogue of every quest asset, used only to re-create the quests
// the hero holds when the game starts. Registering it builds the id map from allQuests in list
// order; a later asset with the same id replaces an earlier one, an empty slot is skipped.
//
//   { "type": "AllQuestData", "fields": { "allQuests": [ { "asset": "data/quests/X.asset.json" } ]
//   } }

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/characters/quests/assets/QuestBaseData.h"
#include "game/foundation/startup/Singleton.h"

#include <string>
#include <unordered_map>
#include <vector>

class AllQuestData final : public engine::DataAsset, public ISingletonObject {
public:
    std::vector<engine::AssetRef<QuestBaseData>> allQuests;

    void OnSingletonCreate() override { BuildCatalogue(); }
    void BuildCatalogue();
    // The asset with that id, or null.
    QuestBaseData* GetQuestByID(const std::string& ID) const;

private:
    std::unordered_map<std::string, engine::AssetRef<QuestBaseData>> allQuestData;
};
RECORD_FIELDS(AllQuestData, allQuests);
