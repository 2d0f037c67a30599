/*
 * Keeps the hero's quest copies in one list per kind and mirrors their ids into a saved record.
 * Waking reads the record and rebuilds the copies through AddQuest with saving off; later
 * additions and removals rewrite the record from the lists when isSave is set. Lookups and saving
 * walk the lists in the same order, so the stored order follows the held order.
 */
#include "game/characters/quests/assets/QuestController.h"

#include "engine/core/Log.h"
#include "game/characters/quests/assets/AllQuestData.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <algorithm>

void QuestController::OnWake() {
    allQuestData = Singleton::TryGetSingleton<AllQuestData>();
    Load();
    SetLoadedData();
}

QuestController::KindQuests* QuestController::ListOf(std::type_index kind) {
    for (KindQuests& list : curPlayerQuests) {
        if (list.kind == kind) {
            return &list;
        }
    }
    return nullptr;
}

void QuestController::AddQuest(const QuestBaseData& quest, bool isSave) {
    engine::Log::Info("Add quest {}", quest.questIdentificator);
    std::shared_ptr<QuestBaseData> copy = quest.MakeCopy();
    // typeid on the reference yields the run-time kind, so a collect quest and a kill quest land
    // in different lists although both arrive as QuestBaseData.
    const std::type_index kind(typeid(quest));
    KindQuests* list = ListOf(kind);
    if (list == nullptr) {
        curPlayerQuests.push_back(KindQuests{kind, {}});
        // Taken after the push_back, which may move the lists and invalidate earlier pointers into
        // the vector.
        list = &curPlayerQuests.back();
    }
    list->quests.push_back(copy);
    copy->Initialization();
    if (isSave) {
        Save();
    }
}

QuestBaseData* QuestController::GetQuest(const std::string& questIdentificator) const {
    for (const KindQuests& list : curPlayerQuests) {
        for (const std::shared_ptr<QuestBaseData>& quest : list.quests) {
            if (quest->questIdentificator == questIdentificator) {
                return quest.get();
            }
        }
    }
    return nullptr;
}

std::vector<QuestBaseData*> QuestController::HeldQuests() const {
    std::vector<QuestBaseData*> held;
    for (const KindQuests& list : curPlayerQuests) {
        for (const std::shared_ptr<QuestBaseData>& quest : list.quests) {
            held.push_back(quest.get());
        }
    }
    return held;
}

void QuestController::RemoveQuest(QuestBaseData& quest, bool isSave) {
    KindQuests* list = ListOf(std::type_index(typeid(quest)));
    if (list == nullptr) {
        return;
    }
    // Matches by address, not by id: when two copies share an id, exactly the one passed in is
    // removed.
    auto found = std::find_if(list->quests.begin(), list->quests.end(),
                              [&quest](const auto& held) { return held.get() == &quest; });
    if (found == list->quests.end()) {
        return;
    }
    // Kept until the next update: the caller may be running inside the copy.
    retired.push_back(*found);
    (*found)->DestroyQuest();
    // Comes last because erasing invalidates the iterator and drops the list's ownership; by now
    // retired holds the copy.
    list->quests.erase(found);
    if (isSave) {
        Save();
    }
}

void QuestController::QuestRewardedCollected(const QuestBaseData& quest) {
    QuestBaseData* held = GetQuest(quest.questIdentificator);
    if (held == nullptr) {
        engine::Log::Warning("quests: reward of '{}' collected, but no copy of it is held",
                             quest.questIdentificator);
        return;
    }
    // The pointer stays usable for the event below because RemoveQuest parks the copy in retired.
    // Handlers therefore run after the shorter list has been stored.
    RemoveQuest(*held, true);
    if (OnQuestComplete.HasLiveHandlers()) {
        OnQuestComplete.Raise(*held);
    }
}

void QuestController::Save() {
    // Rebuilt from the held copies each time, so ids that were loaded but never turned into copies
    // disappear here.
    data.curQuestIdentifiicators.clear();
    for (QuestBaseData* quest : HeldQuests()) {
        data.curQuestIdentifiicators.push_back(QuestSaveData{quest->questIdentificator});
    }
    SaveLoadSystem::Save(uniqueIdentificator, data);
}

void QuestController::Load() {
    data = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
}

void QuestController::SetLoadedData() {
    if (data.curQuestIdentifiicators.empty()) {
        return;
    }
    if (allQuestData == nullptr) {
        engine::Log::Error("quests: no quest catalogue is registered; the {} held quest(s) are "
                           "not re-created in this run",
                           data.curQuestIdentifiicators.size());
        return;
    }
    for (const QuestSaveData& entry : data.curQuestIdentifiicators) {
        const QuestBaseData* asset = allQuestData->GetQuestByID(entry.questID);
        if (asset == nullptr) {
            engine::Log::Warning("quests: no quest asset has the stored id '{}'; it is dropped",
                                 entry.questID);
            continue;
        }
        // Saving must stay off: Save clears the very vector this loop is walking.
        AddQuest(*asset, false);
        if (QuestBaseData* copy = GetQuest(entry.questID)) {
            copy->Load();
        }
    }
}
