/*
 * Connects four kinds of talking character to their speech bubbles: the hire spot's drifter, the
 * kill-quest giver, the gang member and the cloth character. They share one pattern: find the
 * character, subscribe to its events, answer with Replace or Clear from the base class, and
 * unsubscribe in OnDestroyed. The event tokens are kept in subscription order, and their number
 * tells OnDestroyed whether subscribing took place. The first two resolve text codes and do so
 * again when the language changes; the other two pass their lists on directly.
 */
#include "game/characters/dialogs/CharacterDialogEnablers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/AiCharacterClothController.h"
#include "game/characters/quests/givers/KillEnemyQuestCharacter.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/hero/PlayerController.h"

namespace {

// Looks for the hero's controller on the marker's own object, so markers of other characters in
// the look area are told apart from the hero's.
bool CarriesHero(InteractableObjectMarkerBase& marker) {
    return marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

// --- the hire spot's drifter ---

void HireDrifterCharacterDialogEnabler::SetupLocalization() {
    // The event handlers read the localized lists when they fire, not when they are subscribed.
    // Refilling the lists here is therefore enough after a language change, and the subscriptions
    // can stay.
    Resolve(onPlayerEnterInLookAreaOnCanHideDialogs,
            onPlayerEnterInLookAreaOnCanHideDialogs_default,
            onPlayerEnterInLookAreaOnCanHideDialogs_localized);
    Resolve(onPlayerEnterInLookAreaOnNotCanHideDialogs,
            onPlayerEnterInLookAreaOnNotCanHideDialogs_default,
            onPlayerEnterInLookAreaOnNotCanHideDialogs_localized);
    Resolve(onHiredDialogs, onHiredDialogs_default, onHiredDialogs_localized);
}

void HireDrifterCharacterDialogEnabler::OnStart() {
    // Resolved before the events are connected, so the first report already finds its lines.
    SetupLocalization();
    FollowLanguage([this] { SetupLocalization(); });
    HireDrifterCharacterController* spot = Object().Find<HireDrifterCharacterController>();
    if (spot == nullptr) {
        engine::Log::Error("hire spot lines '{}': no hire spot on the object; they never play",
                           Object().Name());
        return;
    }
    hireHopeController = spot;
    // The order matters: OnDestroyed matches each token to its event by position, 0 for can hire,
    // 1 for cannot hire, 2 for leaving and 3 for hired. An event added here needs its own
    // Unsubscribe there and a higher expected size.
    tokens = {
        spot->OnPlayerEnterInAreaOnCanHire.Subscribe(
            *this, [this] { Replace(onPlayerEnterInLookAreaOnCanHideDialogs_localized); }),
        spot->OnPlayerEnterInAreaOnNotCanHire.Subscribe(
            *this, [this] { Replace(onPlayerEnterInLookAreaOnNotCanHideDialogs_localized); }),
        spot->OnPlayerExitFromArea.Subscribe(*this, [this] { Clear(); }),
        spot->OnHired.Subscribe(
            *this, [this](HireDrifterCharacterController&) { Replace(onHiredDialogs_localized); }),
    };
}

void HireDrifterCharacterDialogEnabler::OnDestroyed() {
    CharacterDialogEnablerBase::OnDestroyed();
    // Tokens stay empty when OnStart found no spot, and the Ref gives null when the spot is
    // destroyed first; in both cases there is nothing to undo.
    if (HireDrifterCharacterController* spot = hireHopeController.Get();
        spot != nullptr && tokens.size() == 4) {
        spot->OnPlayerEnterInAreaOnCanHire.Unsubscribe(tokens[0]);
        spot->OnPlayerEnterInAreaOnNotCanHire.Unsubscribe(tokens[1]);
        spot->OnPlayerExitFromArea.Unsubscribe(tokens[2]);
        spot->OnHired.Unsubscribe(tokens[3]);
    }
}

// --- the kill-quest giver ---

void Kill_QuestNPCDialogEnabler::SetupLocalization() {
    Resolve(onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default,
            onPlayerEnterInLookAreaDialogs_Localizzed);
    Resolve(onPlayerExitFromLookAreaDialogs, onPlayerExitFromLookAreaDialogs_Default,
            onPlayerExitFromLookAreaDialogs_Localizzed);
    Resolve(onPlayerEnterInCloseAreaDialogs, onPlayerEnterInCloseAreaDialogs_Default,
            onPlayerEnterInCloseAreaDialogs_Localizzed);
    Resolve(onQuestCompleteDialogs, onQuestCompleteDialogs_Default,
            onQuestCompleteDialogs_Localizzed);
}

// Puts one finished line in place of the close-area speech. SetupLocalization writes the same
// list, so the text lasts until the next OnStart or language change and has to be set again after
// either.
void Kill_QuestNPCDialogEnabler::SetCollectDialogue(const std::string& text) {
    onPlayerEnterInCloseAreaDialogs_Localizzed = {text};
}

// Subscribes at wake, so reports the giver raises before this component starts are heard too. The
// lists are filled later, in OnStart.
void Kill_QuestNPCDialogEnabler::OnWake() {
    CharacterDialogEnablerBase::OnWake();
    quest = Object().Find<KillEnemyQuestCharacter>();
    if (quest.Get() == nullptr) {
        engine::Log::Error("kill quest lines '{}': no kill-quest giver on the object; they "
                           "never play",
                           Object().Name());
        return;
    }
    KillEnemyQuestCharacter& giver = *quest;
    // Same positions as in OnDestroyed. Entering the close area is the one event that plays its
    // whole list; the other three pick a single line.
    tokens = {
        giver.OnPlayerEnterInLookArea.Subscribe(
            *this, [this] { Replace(onPlayerEnterInLookAreaDialogs_Localizzed); }),
        giver.OnPlayerExitFromLookArea.Subscribe(
            *this, [this] { Replace(onPlayerExitFromLookAreaDialogs_Localizzed); }),
        giver.OnPlayerEnterInCloseArea.Subscribe(*this, [this] { SpeakWholeSpeech(); }),
        giver.OnPlayerEnterInCloseAreaCompleteQuest.Subscribe(
            *this, [this] { Replace(onQuestCompleteDialogs_Localizzed); }),
    };
}

void Kill_QuestNPCDialogEnabler::OnStart() {
    SetupLocalization();
    FollowLanguage([this] { SetupLocalization(); });
}

// Queues the complete speech in list order: three lines make three AddDialog calls, and nothing is
// picked at random. An empty list only clears the queue.
void Kill_QuestNPCDialogEnabler::SpeakWholeSpeech() {
    DialogBable* bubble = Bubble();
    if (bubble == nullptr) {
        return;
    }
    bubble->ClearDialogList();
    for (const std::string& line : onPlayerEnterInCloseAreaDialogs_Localizzed) {
        bubble->AddDialog(line);
    }
    // One end subscription at a time. If the hero comes back while the last speech is still
    // running, the lines are queued afresh but the first subscription stays; a second would
    // overwrite endToken, and the first could no longer be removed.
    if (endPending) {
        return;
    }
    endPending = true;
    // Keeps the bubble that was subscribed to, because endToken belongs to that bubble's event
    // even if dialogBable is pointed at another one later.
    endSubscribed = bubble;
    // Only unsubscribes itself: the speech's end needs no answer.
    endToken = bubble->OnDialogEnd.Subscribe(*this, [this] {
        if (DialogBable* ended = endSubscribed.Get()) {
            ended->OnDialogEnd.Unsubscribe(endToken);
        }
        // Lets the next speech subscribe again, and tells OnDestroyed that no end subscription is
        // left.
        endPending = false;
    });
}

void Kill_QuestNPCDialogEnabler::OnDestroyed() {
    CharacterDialogEnablerBase::OnDestroyed();
    if (KillEnemyQuestCharacter* giver = quest.Get(); giver != nullptr && tokens.size() == 4) {
        giver->OnPlayerEnterInLookArea.Unsubscribe(tokens[0]);
        giver->OnPlayerExitFromLookArea.Unsubscribe(tokens[1]);
        giver->OnPlayerEnterInCloseArea.Unsubscribe(tokens[2]);
        giver->OnPlayerEnterInCloseAreaCompleteQuest.Unsubscribe(tokens[3]);
    }
    // A speech cut off by destruction has not reported its end, so its handler, which captures
    // this, is removed here.
    if (DialogBable* bubble = endSubscribed.Get(); bubble != nullptr && endPending) {
        bubble->OnDialogEnd.Unsubscribe(endToken);
    }
}

// --- a gang member ---

void EnemyDialogEnabler::OnWake() {
    CharacterDialogEnablerBase::OnWake();
    // A character set in the data wins. Otherwise the enabler's own object alone is searched,
    // without the climb to the scene root that AiCharacterDialogEnablerBase makes.
    if (character.Get() == nullptr) {
        character = Object().Find<AICharacterController>();
    }
}

void EnemyDialogEnabler::OnStart() {
    AICharacterController* body = character.Get();
    if (body == nullptr) {
        engine::Log::Error("enemy lines '{}': no character; they never play", Object().Name());
        return;
    }
    // Remembered apart from character, so that OnDestroyed unsubscribes from the body that issued
    // the tokens even if character changes in between.
    subscribed = body;
    tokens = {
        body->OnEnterInLookArea.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { LookAdd(marker); }),
        body->OnExitInLookArea.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { LookRemove(marker); }),
        body->OnDeath.Subscribe(*this,
                                [this] {
                                    // Mutes LookAdd from here on; Clear then drops the lines still
                                    // queued, so a dead enemy starts no new one.
                                    isDeath = true;
                                    Clear();
                                }),
        body->OnRespawn.Subscribe(*this,
                                  [this] {
                                      // Ends the mute but queues no line: the greeting comes with
                                      // the next report of the hero entering the look area.
                                      isDeath = false;
                                      Clear();
                                  }),
    };
}

void EnemyDialogEnabler::LookAdd(InteractableObjectMarkerBase& marker) {
    if (!isDeath && CarriesHero(marker)) {
        Replace(onPlayerEnterInLookAreaDialogs);
    }
}

// Needs no isDeath test, unlike LookAdd, because clearing adds no line.
void EnemyDialogEnabler::LookRemove(InteractableObjectMarkerBase& marker) {
    if (CarriesHero(marker)) {
        Clear();
    }
}

void EnemyDialogEnabler::OnDestroyed() {
    CharacterDialogEnablerBase::OnDestroyed();
    if (AICharacterController* body = subscribed.Get(); body != nullptr && tokens.size() == 4) {
        body->OnEnterInLookArea.Unsubscribe(tokens[0]);
        body->OnExitInLookArea.Unsubscribe(tokens[1]);
        body->OnDeath.Unsubscribe(tokens[2]);
        body->OnRespawn.Unsubscribe(tokens[3]);
    }
}

// --- a stripped cloth character ---

void ClothAICharacterDialogEnabler::OnStart() {
    // The cast gives null both for an absent character and for one of another class, so the single
    // check below covers the two cases.
    auto* cloth = dynamic_cast<AiCharacterClothController*>(character.Get());
    if (cloth == nullptr) {
        engine::Log::Error("cloth character lines '{}': no cloth character; they never play",
                           Object().Name());
        return;
    }
    subscribed = cloth;
    // isWork is tested when an event fires, so death and respawn switch the lines off and on while
    // the subscriptions stay. Death by itself does not clear the bubble, and neither does the hero
    // leaving while isWork is false; lines already queued are left to the bubble.
    tokens = {
        cloth->OnEnterInLookArea.Subscribe(*this,
                                           [this](InteractableObjectMarkerBase& marker) {
                                               if (isWork && CarriesHero(marker)) {
                                                   Replace(onPlayerEnterInLookAreaDialogs);
                                               }
                                           }),
        cloth->OnExitInLookArea.Subscribe(*this,
                                          [this](InteractableObjectMarkerBase& marker) {
                                              if (isWork && CarriesHero(marker)) {
                                                  Clear();
                                              }
                                          }),
        cloth->OnNackedEnterInLookArea.Subscribe(*this,
                                                 [this] {
                                                     // This event brings no marker, so there is no hero
                                                     // test here and isWork is the only condition.
                                                     if (isWork) {
                                                         Replace(onNackedDialogs);
                                                     }
                                                 }),
        cloth->OnDeath.Subscribe(*this, [this] { isWork = false; }),
        cloth->OnRespawn.Subscribe(*this, [this] { isWork = true; }),
    };
}

void ClothAICharacterDialogEnabler::OnDestroyed() {
    CharacterDialogEnablerBase::OnDestroyed();
    // Five events here, against four in the other enablers; the size must match the list in
    // OnStart, or nothing is unsubscribed.
    if (AiCharacterClothController* cloth = subscribed.Get();
        cloth != nullptr && tokens.size() == 5) {
        cloth->OnEnterInLookArea.Unsubscribe(tokens[0]);
        cloth->OnExitInLookArea.Unsubscribe(tokens[1]);
        cloth->OnNackedEnterInLookArea.Unsubscribe(tokens[2]);
        cloth->OnDeath.Unsubscribe(tokens[3]);
        cloth->OnRespawn.Unsubscribe(tokens[4]);
    }
}
