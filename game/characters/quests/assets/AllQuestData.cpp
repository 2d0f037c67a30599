/*
 * Indexes quest assets by identifier for lookup by id; each rebuild clears the map first, so
 * quests dropped from the list disappear.
 */
#include "game/characters/quests/assets/AllQuestData.h"

void AllQuestData::BuildCatalogue() {
    allQuestData.clear();
    for (const engine::AssetRef<QuestBaseData>& quest : allQuests) {
        if (quest) {
            allQuestData[quest->questIdentificator] = quest;
        }
    }
}

QuestBaseData* AllQuestData::GetQuestByID(const std::string& ID) const {
    auto found = allQuestData.find(ID);
    return found != allQuestData.end() ? found->second.get() : nullptr;
}
