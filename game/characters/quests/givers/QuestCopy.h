#pragma once
// Taking and letting go of the registry's copy of a giver's quest, shared by every giver: the copy
// is owned by the giver's transform, and its completion calls the giver back only while the giver
// lives (the copy may outlive it: the registry keeps a dropped copy until its next update).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/quests/assets/QuestBaseData.h"
#include "game/characters/quests/assets/QuestController.h"

#include <string>

namespace quest_copy {

// The registry's copy of `id` as a `Quest`, or null (and `token` 0) when there is no registry or it
// holds none of that kind.
template <class Quest, class Giver>
Quest* Take(QuestController* controller, const std::string& id, Giver& giver,
            void (Giver::*onComplete)(), engine::EventToken& token) {
    token = 0;
    Quest* copy = controller != nullptr ? dynamic_cast<Quest*>(controller->GetQuest(id)) : nullptr;
    if (copy == nullptr) {
        return nullptr;
    }
    copy->owner = engine::Ref<engine::Transform>(&giver.GetTransform());
    engine::Ref<Giver> self(&giver);
    token = copy->AddOnQuestComplete([self, onComplete](QuestBaseData&) {
        if (Giver* g = self.Get()) {
            (g->*onComplete)();
        }
    });
    return copy;
}

// Stops listening to `copy` (which may be null) and clears the token.
inline void Release(QuestBaseData* copy, engine::EventToken& token) {
    if (copy != nullptr && token != 0) {
        copy->RemoveOnQuestComplete(token);
    }
    token = 0;
}

} // namespace quest_copy
