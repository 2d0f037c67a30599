#pragma once
// The enablers of the characters met along the way: the hire spot's drifter, the kill-quest giver,
// a gang member and a stripped cloth character (see CharacterDialogEnablerBase.h for speak,
// replace and clear).
//
// HireDrifterCharacterDialogEnabler (the HireDrifterCharacterController on its object): the hero
//   enters while the spot can be hired -> replace with onPlayerEnterInLookAreaOnCanHideDialogs;
//   while it cannot -> replace with onPlayerEnterInLookAreaOnNotCanHideDialogs (the spot's own
//   answer, whatever the hero holds); leaves -> clear; hired -> replace with onHiredDialogs.
// Kill_QuestNPCDialogEnabler (the KillEnemyQuestCharacter on its object, taken when it wakes):
//   look area in before the quest is given -> replace with onPlayerEnterInLookAreaDialogs; out ->
//   replace with onPlayerExitFromLookAreaDialogs; the quest given in the close area -> clear, then
//   every line of onPlayerEnterInCloseAreaDialogs in order (the whole speech, 2.5 s a line) and a
//   one-time OnDialogEnd handler that only unsubscribes itself; close area with the quest done ->
//   replace with onQuestCompleteDialogs. SetCollectDialogue(text) makes the close-area list that
//   one text, until the next language change refills it from its codes.
// EnemyDialogEnabler (its own AICharacterController; isDeath false): a marker carrying the hero
//   enters the look area while alive -> replace with onPlayerEnterInLookAreaDialogs; leaves ->
//   clear; death -> isDeath, clear (the line on show finishes, then the bubble closes); respawn ->
//   alive again, clear. Its lists hold finished lines.
// ClothAICharacterDialogEnabler (character as an AiCharacterClothController; isWork true): while
//   working, the hero's marker in the look area -> replace with onPlayerEnterInLookAreaDialogs;
//   out -> clear; the stripped character runs away -> replace with onNackedDialogs; death ->
//   silent; respawn -> working again. Finished lines.

#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/dialogs/CharacterDialogEnablerBase.h"

#include <string>
#include <vector>

class AiCharacterClothController;
class HireDrifterCharacterController;
class InteractableObjectMarkerBase;
class KillEnemyQuestCharacter;

class HireDrifterCharacterDialogEnabler final : public CharacterDialogEnablerBase {
public:
    std::vector<std::string> onPlayerEnterInLookAreaOnCanHideDialogs,
        onPlayerEnterInLookAreaOnCanHideDialogs_default;
    std::vector<std::string> onPlayerEnterInLookAreaOnNotCanHideDialogs,
        onPlayerEnterInLookAreaOnNotCanHideDialogs_default;
    std::vector<std::string> onHiredDialogs, onHiredDialogs_default;

    void OnStart() override;
    void OnDestroyed() override;
    void SetupLocalization();

    FIELDS_FRIEND(HireDrifterCharacterDialogEnabler);

private:
    std::vector<std::string> onPlayerEnterInLookAreaOnCanHideDialogs_localized;
    std::vector<std::string> onPlayerEnterInLookAreaOnNotCanHideDialogs_localized;
    std::vector<std::string> onHiredDialogs_localized;
    engine::Ref<HireDrifterCharacterController> hireHopeController;
    std::vector<engine::EventToken> tokens;
};
RECORD_FIELDS_DERIVED(HireDrifterCharacterDialogEnabler, CharacterDialogEnablerBase,
                      onPlayerEnterInLookAreaOnCanHideDialogs,
                      onPlayerEnterInLookAreaOnCanHideDialogs_default,
                      onPlayerEnterInLookAreaOnNotCanHideDialogs,
                      onPlayerEnterInLookAreaOnNotCanHideDialogs_default, onHiredDialogs,
                      onHiredDialogs_default);

class Kill_QuestNPCDialogEnabler final : public CharacterDialogEnablerBase {
public:
    std::vector<std::string> onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default;
    std::vector<std::string> onPlayerExitFromLookAreaDialogs,
        onPlayerExitFromLookAreaDialogs_Default;
    std::vector<std::string> onPlayerEnterInCloseAreaDialogs,
        onPlayerEnterInCloseAreaDialogs_Default;
    std::vector<std::string> onQuestCompleteDialogs, onQuestCompleteDialogs_Default;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;
    void SetupLocalization();
    void SetCollectDialogue(const std::string& text);

    const std::vector<std::string>& CloseAreaLines() const {
        return onPlayerEnterInCloseAreaDialogs_Localizzed;
    }

    FIELDS_FRIEND(Kill_QuestNPCDialogEnabler);

private:
    void SpeakWholeSpeech();

    std::vector<std::string> onPlayerEnterInLookAreaDialogs_Localizzed;
    std::vector<std::string> onPlayerExitFromLookAreaDialogs_Localizzed;
    std::vector<std::string> onPlayerEnterInCloseAreaDialogs_Localizzed;
    std::vector<std::string> onQuestCompleteDialogs_Localizzed;
    engine::Ref<KillEnemyQuestCharacter> quest;
    std::vector<engine::EventToken> tokens;
    engine::Ref<DialogBable> endSubscribed;
    engine::EventToken endToken = 0;
    bool endPending = false;
};
RECORD_FIELDS_DERIVED(Kill_QuestNPCDialogEnabler, CharacterDialogEnablerBase,
                      onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default,
                      onPlayerExitFromLookAreaDialogs, onPlayerExitFromLookAreaDialogs_Default,
                      onPlayerEnterInCloseAreaDialogs, onPlayerEnterInCloseAreaDialogs_Default,
                      onQuestCompleteDialogs, onQuestCompleteDialogs_Default);

class EnemyDialogEnabler final : public CharacterDialogEnablerBase {
public:
    engine::Ref<AICharacterController> character;
    std::vector<std::string> onPlayerEnterInLookAreaDialogs;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;
    bool IsDeath() const { return isDeath; }

    FIELDS_FRIEND(EnemyDialogEnabler);

private:
    void LookAdd(InteractableObjectMarkerBase& marker);
    void LookRemove(InteractableObjectMarkerBase& marker);

    bool isDeath = false;
    engine::Ref<AICharacterController> subscribed;
    std::vector<engine::EventToken> tokens;
};
RECORD_FIELDS_DERIVED(EnemyDialogEnabler, CharacterDialogEnablerBase, character,
                      onPlayerEnterInLookAreaDialogs);

class ClothAICharacterDialogEnabler final : public AiCharacterDialogEnablerBase {
public:
    std::vector<std::string> onPlayerEnterInLookAreaDialogs;
    std::vector<std::string> onNackedDialogs;

    void OnStart() override;
    void OnDestroyed() override;
    bool IsWork() const { return isWork; }

    FIELDS_FRIEND(ClothAICharacterDialogEnabler);

private:
    bool isWork = true;
    engine::Ref<AiCharacterClothController> subscribed;
    std::vector<engine::EventToken> tokens;
};
RECORD_FIELDS_DERIVED(ClothAICharacterDialogEnabler, AiCharacterDialogEnablerBase,
                      onPlayerEnterInLookAreaDialogs, onNackedDialogs);
