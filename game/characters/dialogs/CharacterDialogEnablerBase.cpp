/*
 * Gives the dialog enablers their common tools: finding the bubble, picking and queuing lines,
 * resolving codes and following the language. Picking and resolving both go through the one
 * DialogLines object, and speaking goes through Bubble, which copes with an absent bubble. OnWake
 * must run before the other methods are used, and OnDestroyed ends the language subscription.
 */
#include "game/characters/dialogs/CharacterDialogEnablerBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/localisation/Localization.h"

// Overrides have to call this first, since it replaces the unnamed DialogLines the member starts
// with.
void CharacterDialogEnablerBase::OnWake() {
    // Named for the log and seeded from the name: the same speaker picks the same lines.
    lines = DialogLines("dialog enabler '" + Object().Name() + "'");
    if (dialogBable.Get() == nullptr) {
        dialogBable = Object().FindInChildren<DialogBable>(true);
    }
}

DialogBable* CharacterDialogEnablerBase::Bubble() {
    DialogBable* bubble = dialogBable.Get();
    // The bubble is asked for on each attempt to speak, so the flag keeps the warning to the first
    // one.
    if (bubble == nullptr && !warned) {
        warned = true;
        engine::Log::Warning("dialog enabler '{}': no speech bubble; it stays silent",
                             Object().Name());
    }
    return bubble;
}

std::string CharacterDialogEnablerBase::Pick(const std::vector<std::string>& list) {
    return lines.Pick(list).value_or(std::string());
}

void CharacterDialogEnablerBase::Speak(const std::vector<std::string>& list) {
    if (DialogBable* bubble = Bubble()) {
        bubble->AddDialog(Pick(list));
    }
}

void CharacterDialogEnablerBase::Replace(const std::vector<std::string>& list) {
    if (DialogBable* bubble = Bubble()) {
        // Emptying the queue first lets the new line follow the one on show instead of waiting
        // behind older lines.
        bubble->ClearDialogList();
        bubble->AddDialog(Pick(list));
    }
}

void CharacterDialogEnablerBase::Clear() {
    if (DialogBable* bubble = Bubble()) {
        bubble->ClearDialogList();
    }
}

void CharacterDialogEnablerBase::Resolve(const std::vector<std::string>& codes,
                                         const std::vector<std::string>& defaults,
                                         std::vector<std::string>& localized) {
    localized = lines.Resolve(codes, defaults);
}

void CharacterDialogEnablerBase::FollowLanguage(std::function<void()> setup) {
    // The first setup wins; a later call is ignored, so one token is enough for OnDestroyed to
    // undo.
    if (languageSubscribed) {
        return;
    }
    languageSubscribed = true;
    languageToken = LocalizationHelper::OnChangeLanguage.Subscribe(*this, std::move(setup));
}

void CharacterDialogEnablerBase::OnDestroyed() {
    if (languageSubscribed) {
        LocalizationHelper::OnChangeLanguage.Unsubscribe(languageToken);
    }
}

void AiCharacterDialogEnablerBase::OnWake() {
    CharacterDialogEnablerBase::OnWake();
    if (character.Get() == nullptr) {
        // Climbs to the topmost parent because the character may sit in another branch than the
        // enabler. An enabler without a parent searches from its own object.
        engine::Transform* root = &GetTransform();
        while (root->Parent() != nullptr) {
            root = root->Parent();
        }
        character = root->Object().FindInChildren<AICharacterController>(true);
    }
}
