#pragma once
// QuestController: the quest registry. When a giver hands a quest to the hero, the registry makes
// a private copy of the asset (AddQuest), keeps it for the rest of the run and stores the list of
// held ids, so that the same copies are re-created at the next start. Each copy keeps its own
// progress under the quest's id. When the giver has handed out the reward it tells the registry
// (QuestRewardedCollected), which drops the copy and stores the shorter list; the copy's own
// progress record stays in the store.
//
// Record, under uniqueIdentificator: {"curQuestIdentifiicators":[{"questID":"..."}]}, one entry
// per held copy in the order GetQuest walks them (kinds in the order their first quest was added,
// copies in the order added). A missing key is an empty list.
//
// Held copies are grouped by their exact kind; a kind's list is made with its first quest and
// never removed, so removing its last copy leaves an empty list that saves no entry. AddQuest
// does not check for an id already held: the same asset added twice is held twice, the record
// lists the id twice, GetQuest and QuestRewardedCollected reach the first copy, and at the next
// start both are re-created while only the first one found reads the stored progress (twice).
//
// Loading, when the registry wakes: for each stored id in order, the asset with that id (from
// AllQuestData) is copied without saving and the first held copy with that id reads its progress.
// A stored id that no asset carries is skipped with a warning and leaves the record at the next
// Save. Without a catalogue in the registry nothing is re-created (logged) and nothing is saved
// until a quest is added. RemoveQuest and QuestRewardedCollected of a quest that is not held
// change nothing (no DestroyQuest, no save, no event).
//
// A dropped copy is kept alive until the registry's next update: a quest can be rewarded from
// inside its own completion (the shovel giver hands over in the payment step that completes it),
// and the copy's AddResourse still runs (and stores its progress) after its handlers return.
//
//   { "type": "QuestController", "fields": { "uniqueIdentificator": "QuestController" } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/quests/assets/QuestBaseData.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/startup/Singleton.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class AllQuestData;

struct QuestSaveData {
    std::string questID;
};
RECORD_FIELDS(QuestSaveData, questID);

class QuestController final : public engine::Component,
                              public ISingletonObject,
                              public IGetUniqueId {
public:
    struct SaveData {
        std::vector<QuestSaveData> curQuestIdentifiicators;
    };
    // The held copies of one exact kind, in the order added.
    struct KindQuests {
        std::type_index kind;
        std::vector<std::shared_ptr<QuestBaseData>> quests;
    };

    std::string uniqueIdentificator = "QuestController";

    // Raised when a quest's reward has been collected, with the copy that was dropped.
    engine::Event<QuestBaseData&> OnQuestComplete;

    void OnWake() override;
    void OnUpdate() override { retired.clear(); }
    void OnSingletonCreate() override {}

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    void AddQuest(const QuestBaseData& quest, bool isSave);
    void AddQuestEditor(const QuestBaseData& quest) { AddQuest(quest, true); }
    // The first held copy with that id, or null.
    QuestBaseData* GetQuest(const std::string& questIdentificator) const;
    void RemoveQuest(QuestBaseData& quest, bool isSave);
    // `quest` may be the asset or the copy: only its id is used.
    void QuestRewardedCollected(const QuestBaseData& quest);

    void Save();
    void Load();
    void SetLoadedData();

    const std::vector<KindQuests>& CurPlayerQuests() const { return curPlayerQuests; }
    // Every held copy in GetQuest's order.
    std::vector<QuestBaseData*> HeldQuests() const;

    FIELDS_FRIEND(QuestController);

private:
    KindQuests* ListOf(std::type_index kind);

    std::vector<KindQuests> curPlayerQuests;
    // Copies dropped since the last update (see above).
    std::vector<std::shared_ptr<QuestBaseData>> retired;
    SaveData data;
    AllQuestData* allQuestData = nullptr;
};
RECORD_FIELDS(QuestController::SaveData, curQuestIdentifiicators);
RECORD_FIELDS(QuestController, uniqueIdentificator);
