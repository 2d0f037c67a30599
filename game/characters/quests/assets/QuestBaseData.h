#pragma once
// QuestBaseData: a quest as authored, one data asset per quest. The assets are shared, read-only
// templates: the quest registry (QuestController) hands out private copies of them, and only a
// copy ever holds progress, an owner or subscribers.
//
// questIdentificator is unique among the assets and is also the store key of the quest's own
// progress record (each kind writes its own). owner is the giver holding the copy, set by the
// giver when it takes its copy; reward flights start there. It is not saved and not copied.
//
// Each kind declares its OnQuestComplete event (argument: the quest) and reaches it through
// AddOnQuestComplete / RemoveOnQuestComplete. MakeCopy makes a new instance of exactly the
// asset's run-time kind with all its editor data (the id included) and nothing else: no
// progress, no owner, no handlers. Initialization, DestroyQuest, Save and Load do nothing here.
//
// Kinds: CollectQuestData (resources brought to a giver), KillEnemyQuestData (one enemy to
// kill) and GetShovelQuestData (resources brought for the shovel).

#include "engine/content/ContentFolder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"

#include <functional>
#include <memory>
#include <string>

class QuestBaseData : public engine::DataAsset {
public:
    using CompleteHandler = std::function<void(QuestBaseData&)>;

    std::string questIdentificator;
    engine::Ref<engine::Transform> owner;

    const std::string& QuestIdentificator() const { return questIdentificator; }

    virtual engine::EventToken AddOnQuestComplete(CompleteHandler handler) = 0;
    virtual void RemoveOnQuestComplete(engine::EventToken token) = 0;
    virtual void Initialization() {}
    virtual void DestroyQuest() {}
    virtual void Save() {}
    virtual void Load() {}
    virtual std::shared_ptr<QuestBaseData> MakeCopy() const = 0;
};
RECORD_FIELDS(QuestBaseData, questIdentificator);
