#pragma once
// QuestCharacterBase: the common base of the characters that hand out quests. It takes the quest
// registry, the hero and the camera from the service registry when it starts (Init), hears the
// hero in its close area and hides both signs; each giver kind decides what an entry means.
//
// Life: OnStart runs Init (virtual); the kinds' Init runs the base's first. The area handlers
// are subscribed with the giver as owner and unsubscribed when it is destroyed. Save, Load and
// the two handlers do nothing here.
//
// The three events (OnQuestAdded, OnQuestCompleteed, OnQuestRewardAdded) are for scene wiring;
// the giver kinds raise them when the quest is given, completed and rewarded.
//
// Services a giver cannot work without (the registry, the hero) are logged once at Init and the
// giver then does nothing on entries; the camera is optional (scripted moments skip it).
//
// Shared by every giver kind, also those with areas or records of their own:
// - QuestGiverFlags: the giver's three flags and their record under uniqueIdentificator,
//   {"isQuestAdd","isQuestComplete","isRewardCollect"} (all false when missing).
// - QuestAreaSubscription: the add/remove handlers on one area, owned by the giver, dropped by
//   Unsubscribe (an area already gone is skipped).
// - SetSign: shows or hides a sign (a missing one is skipped).

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/player/camera/CameraStateBase.h"

#include <functional>
#include <string>

class CameraController;
class InteractableObjectMarkerBase;
class PlayerController;
class QuestController;

class QuestGiverFlags {
public:
    struct SaveData {
        bool isQuestAdd = false;
        bool isQuestComplete = false;
        bool isRewardCollect = false;
    };

    bool IsQuestAdded() const { return isQuestAdded; }
    bool IsQuestCompleted() const { return isQuestCompleted; }
    bool IsRewardCollected() const { return isRewardCollected; }

protected:
    void LoadFlags(const std::string& key);
    void SaveFlags(const std::string& key);

    bool isQuestAdded = false;
    bool isQuestCompleted = false;
    bool isRewardCollected = false;
    SaveData data;
};

struct QuestAreaSubscription {
    using Handler = std::function<void(InteractableObjectMarkerBase&)>;

    // Nothing happens without an area; returns whether one was subscribed.
    bool Subscribe(engine::Component& owner, InteractableAreaHelper* area, Handler onAdd,
                   Handler onRemove);
    void Unsubscribe();

    engine::Ref<InteractableAreaHelper> area;
    engine::EventToken add = 0;
    engine::EventToken remove = 0;
};

class QuestCharacterBase : public engine::Component, public IGetUniqueId, public QuestGiverFlags {
public:
    std::string uniqueIdentificator;
    engine::Ref<engine::Transform> newQuestSign;
    engine::Ref<engine::Transform> doneQuestSign;
    engine::Ref<InteractableAreaHelper> closeInteractableArea;
    engine::Ref<engine::Animator> animator;

    engine::Event<> OnQuestAdded;
    engine::Event<> OnQuestCompleteed;
    engine::Event<> OnQuestRewardAdded;

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }

    void OnStart() override { Init(); }
    void OnDestroyed() override;

    virtual void Init();
    virtual void Save() {}
    virtual void Load() {}
    virtual void CloseInteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker);
    virtual void CloseInteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker);

    // A character marker on an object that carries the hero's controller.
    static bool IsHero(const InteractableObjectMarkerBase& marker);
    static void SetSign(const engine::Ref<engine::Transform>& sign, bool shown);

    FIELDS_FRIEND(QuestCharacterBase);

protected:
    void SetCameraState(CameraStateBase::CameraStates state);
    // Switches the close area's reporting.
    void SetAreaWork(bool work);

    QuestController* questController = nullptr;
    PlayerController* playerController = nullptr;
    CameraController* cameraController = nullptr;

private:
    QuestAreaSubscription closeSubscription;
};
RECORD_FIELDS(QuestGiverFlags::SaveData, isQuestAdd, isQuestComplete, isRewardCollect);
RECORD_FIELDS(QuestCharacterBase, uniqueIdentificator, newQuestSign, doneQuestSign,
              closeInteractableArea, animator);
