#pragma once
// The dialog enablers: components beside a talking character that listen to its events (the hero
// comes near, leaves, a trade starts, the taxi breaks down, the character dies) and make its
// speech bubble speak a line picked at random from the list of that event. Most lists hold text
// codes resolved in the current language, with a default text per code (DialogLines: a code with
// neither is left out, said once); the enemy's and the cloth character's lists hold finished lines.
//
// Each enabler subscribes when it starts (the kill-quest one when it wakes) and unsubscribes when
// destroyed. Those with codes resolve them when they start, before subscribing, and again on every
// language change; a line already queued in the bubble keeps its text.
//
// The three ways to speak (DialogBable, Part of the bubble's own rules):
//   speak    pick a line and AddDialog it (queued behind the line on show)
//   replace  ClearDialogList, then AddDialog of a picked line
//   clear    ClearDialogList (the line on show finishes, then the bubble closes)
// Picking from an empty list gives the empty line, which the bubble shows as empty text.
//
// CharacterDialogEnablerBase: `dialogBable`, the bubble; when left empty the first DialogBable
// among the enabler's children is taken when it wakes (the editor's validation). Without one the
// enabler is logged once and stays silent. AiCharacterDialogEnablerBase adds `character`, an
// AICharacterController; when left empty the first one under the scene root that holds the
// enabler.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/dialogs/DialogLines.h"

#include <string>
#include <vector>

class AICharacterController;
class DialogBable;

class CharacterDialogEnablerBase : public engine::Component {
public:
    engine::Ref<DialogBable> dialogBable;

    void OnWake() override;

protected:
    void Speak(const std::vector<std::string>& lines);
    void Replace(const std::vector<std::string>& lines);
    void Clear();
    // A picked line of the list; the empty line from an empty list.
    std::string Pick(const std::vector<std::string>& lines);
    // Resolves one event's list into `localized`.
    void Resolve(const std::vector<std::string>& codes, const std::vector<std::string>& defaults,
                 std::vector<std::string>& localized);
    // Subscribes `setup` to language changes (once); unsubscribed when destroyed.
    void FollowLanguage(std::function<void()> setup);
    void OnDestroyed() override;
    DialogBable* Bubble();

private:
    DialogLines lines{""};
    bool warned = false;
    engine::EventToken languageToken = 0;
    bool languageSubscribed = false;
};
RECORD_FIELDS(CharacterDialogEnablerBase, dialogBable);

class AiCharacterDialogEnablerBase : public CharacterDialogEnablerBase {
public:
    engine::Ref<AICharacterController> character;

    void OnWake() override;
};
RECORD_FIELDS_DERIVED(AiCharacterDialogEnablerBase, CharacterDialogEnablerBase, character);
