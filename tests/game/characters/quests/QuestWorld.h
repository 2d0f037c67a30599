#pragma once
// Quest givers in the hero's world of locations, made in code: the hero world (location 2 loaded,
// the hero on tile 201 with its inventory, celebrations and a level controller of thresholds 10,
// 30 and 60), the audio service, a resource catalogue of types 0 (money), 1 and 2 with flight
// models, the resource transfer service, the quest catalogue and the quest registry. Givers stand
// far from the hero, so only the tests' own area reports (Enter / Leave) reach them. Texts of the
// lines: "quest_add" and "quest_thanks" have English texts, "quest_missing" has none.
// Header only.

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/quests/assets/AllQuestData.h"
#include "game/characters/quests/givers/CollectItemsQuestCharacter.h"
#include "game/characters/quests/assets/CollectQuestData.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/levels/PlayerLevelData.h"
#include "sdk/Texts.h"
#include "tests/game/interaction/blockers/BubbleRig.h"
#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/HeroWorld.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quest_tests {

inline std::shared_ptr<CollectQuestData> CollectQuest(std::string id,
                                                      std::vector<std::pair<int, int>> targets,
                                                      std::vector<std::pair<int, int>> reward,
                                                      float xp) {
    auto quest = std::make_shared<CollectQuestData>();
    quest->questIdentificator = std::move(id);
    for (const auto& [type, count] : targets) {
        quest->targetResources.AddResource(type, count);
    }
    for (const auto& [type, count] : reward) {
        quest->rewardedResources.AddResource(type, count);
    }
    quest->rewardedXP = xp;
    return quest;
}

class QuestWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr float farAway = 200.0f;

    explicit QuestWorld(std::vector<std::shared_ptr<QuestBaseData>> quests) {
        RunOnce::ForgetAll();
        sdk::SetTexts(ZellKitLanguage::English,
                      {{"quest_add", "Bring me fourteen bottles"}, {"quest_thanks", "Thank you!"}});
        w.StartAndPlace();
        audio.Start();
        for (int type : {0, 1, 2}) {
            engine::SceneObject& model =
                engine::SceneObject::Create("Model " + std::to_string(type));
            model.SetActive(false);
            ResourcesHelpData::ResourceDataRow row;
            row.key = type;
            row.value.resourceModelPrefab = engine::Ref<engine::Transform>(model.GetTransform());
            catalogue->data.push_back(row);
            catalogue->resourcesKeys.push_back({"Resource " + std::to_string(type), type});
        }
        Singleton::AddSingleton(*catalogue);
        engine::SceneObject& mover = engine::SceneObject::Create("MoveResourceController");
        transfers = &mover.Add<MoveResourceController>();
        Singleton::AddSingleton(*transfers);
        for (const auto& quest : quests) {
            allQuests->allQuests.push_back(quest);
        }
        Singleton::AddSingleton(*allQuests);
        StartRegistry();
        levelData = std::make_shared<PlayerLevelData>();
        for (float need : {10.0f, 30.0f, 60.0f}) {
            PlayerLevelData::LevelUpData row;
            row.needXP = need;
            levelData->levelsNeedData.push_back(row);
        }
        levels = &w.Hero().Object().Add<PlayerLevelController>();
        levels->playerLevelData = levelData;
        levels->OnWake();
        levels->Initialization(&w.Hero(), nullptr, nullptr);
        Step(2);
        engine::AudioLog::Clear();
    }

    void StartRegistry() {
        engine::SceneObject& holder = engine::SceneObject::Create("QuestController");
        registry = &holder.Add<QuestController>();
        Singleton::AddSingleton(*registry);
    }

    // What a giver stands on: its root (inactive, far from the hero) with the close area (one
    // trigger box), the resources-needed bubble, a speech bubble and the new-quest sign.
    struct GiverRig {
        engine::SceneObject& root;
        InteractableAreaHelper& area;
        BlockerInfoUI& needs;
        DialogBable& bubble;
        engine::Transform& sign;
    };
    static GiverRig MakeGiverRig(const std::string& name) {
        engine::SceneObject& root = engine::SceneObject::Create(name);
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({farAway, 0.0f, 0.0f});
        engine::SceneObject& areaObject = engine::SceneObject::Create("Area", &root.GetTransform());
        areaObject.Add<engine::Rigidbody>();
        areaObject.Add<engine::Collider>().SetTrigger(true);
        auto& area = areaObject.Add<InteractableAreaHelper>();
        BlockerInfoUI& needs = game_tests::MakeBubbleRig(&root.GetTransform());
        engine::SceneObject& speech = engine::SceneObject::Create("Speech", &root.GetTransform());
        engine::SceneObject& speechContent =
            engine::SceneObject::Create("Speech Content", &speech.GetTransform());
        auto& label = engine::SceneObject::Create("Speech Text", &speechContent.GetTransform())
                          .Add<engine::TextLabel>();
        auto& bubble = speech.Add<DialogBable>();
        bubble.content = engine::Ref<engine::Transform>(&speechContent.GetTransform());
        bubble.dialogText = engine::Ref<engine::TextLabel>(&label);
        engine::SceneObject& sign = engine::SceneObject::Create("New Sign", &root.GetTransform());
        return GiverRig{root, area, needs, bubble, sign.GetTransform()};
    }

    // A giver of `quest` on a giver rig; `configure` sets its fields before it starts.
    template <class Configure>
    CollectItemsQuestCharacter& MakeGiver(std::shared_ptr<CollectQuestData> quest,
                                          const std::string& id, Configure configure) {
        GiverRig rig = MakeGiverRig("Giver " + id);
        engine::SceneObject& root = rig.root;
        auto& giver = root.Add<CollectItemsQuestCharacter>();
        giver.uniqueIdentificator = id;
        giver.closeInteractableArea = engine::Ref<InteractableAreaHelper>(&rig.area);
        giver.blockerInfoUI = engine::Ref<BlockerInfoUI>(&rig.needs);
        giver.dialogBable = engine::Ref<DialogBable>(&rig.bubble);
        giver.newQuestSign = engine::Ref<engine::Transform>(&rig.sign);
        giver.addToPlayerQuest = std::move(quest);
        giver.onAddQuestDialog = {"quest_add", "quest_missing"};
        giver.onGiveRewardDialog = {"quest_thanks"};
        configure(giver);
        root.SetActive(true);
        Step(2);
        return giver;
    }
    CollectItemsQuestCharacter& MakeGiver(std::shared_ptr<CollectQuestData> quest,
                                          const std::string& id = "giver") {
        return MakeGiver(std::move(quest), id, [](CollectItemsQuestCharacter&) {});
    }

    // Ends the run as a quit does (the store flushed) and starts the registry again; the old
    // giver is destroyed first.
    void Restart(CollectItemsQuestCharacter& giver) {
        engine::Destroy(giver.Object());
        engine::Destroy(registry->Object());
        Step(1);
        w.world.ReopenStore();
        StartRegistry();
        Step(1);
    }

    // The area reporting a marker, as its trigger contacts do: only while it works.
    static void EnterArea(InteractableAreaHelper& area, InteractableObjectMarkerBase& marker) {
        if (area.isWork) {
            area.OnObjectAdd.Raise(marker);
        }
    }
    static void LeaveArea(InteractableAreaHelper& area, InteractableObjectMarkerBase& marker) {
        if (area.isWork) {
            area.OnObjectRemove.Raise(marker);
        }
    }
    static void Enter(QuestCharacterBase& giver, InteractableObjectMarkerBase& marker) {
        EnterArea(*giver.closeInteractableArea.Get(), marker);
    }
    static void Leave(QuestCharacterBase& giver, InteractableObjectMarkerBase& marker) {
        LeaveArea(*giver.closeInteractableArea.Get(), marker);
    }
    void Enter(QuestCharacterBase& giver) { Enter(giver, *w.rig->marker); }
    void Leave(QuestCharacterBase& giver) { Leave(giver, *w.rig->marker); }

    // (required, brought) on the resources-needed bubble's row of the type; (-1, -1) without one.
    static std::pair<int, int> Row(CollectItemsQuestCharacter& giver, int type) {
        const BlockerInfoResourceNeedUIPart* row = giver.blockerInfoUI->Row(type);
        return row != nullptr ? std::pair{row->MaxCount(), row->CurCount()} : std::pair{-1, -1};
    }
    static float BubbleScale(CollectItemsQuestCharacter& giver) {
        return giver.blockerInfoUI->Content()->GetTransform().LocalScale().x;
    }

    InventoryDataHolder& Inventory() { return *w.rig->inventory; }
    float Xp() const { return levelData->PlayerXP(); }
    void Step(int frames = 1) { w.world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { w.world.StepSeconds(seconds, Frame); }
    std::string Stored(const std::string& key) { return w.world.Stored(key); }

    game_tests::HeroWorld w;
    audio_tests::AudioTestRig audio;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    std::shared_ptr<AllQuestData> allQuests = std::make_shared<AllQuestData>();
    std::shared_ptr<PlayerLevelData> levelData;
    MoveResourceController* transfers = nullptr;
    QuestController* registry = nullptr;
    PlayerLevelController* levels = nullptr;
};

} // namespace quest_tests
