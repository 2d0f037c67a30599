/*
 * Turns a boss's death into an armed cloth drop. The death event reaches Died, which starts a
 * delay; when it ends, DropCloth picks a piece and hands it to the DropClothController together
 * with a callback that removes it from allDropCloth on release. Regeneration sets deathArmed again
 * and hides the drop, so deaths and regenerations alternate.
 */
#include "game/characters/cloth/drops/DropClothHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/characters/cloth/drops/DropClothController.h"
#include "game/player/combat/Damagable.h"

#include <algorithm>

COMPONENT_TYPE_DEFINITION(DropClothHelper);

void DropClothHelper::OnWake() {
    if (targetDamagable.Get() == nullptr) {
        if (::Damagable* own = Object().Find<::Damagable>()) {
            targetDamagable = engine::Ref<::Damagable>(own);
        }
    }
    ::Damagable* hp = targetDamagable.Get();
    if (hp == nullptr) {
        engine::Log::Error("boss cloth '{}': no hit points to watch; it drops nothing",
                           Object().Name());
    } else {
        subscriptions.push_back(hp->OnDeath.SubscribeScoped([this](::Damagable&) { Died(); }));
        subscriptions.push_back(hp->OnRegeneration.SubscribeScoped([this](float) {
            deathArmed = true;
            HideDrop();
        }));
    }
    HideDrop();
}

void DropClothHelper::OnDestroyed() {
    subscriptions.clear();
}

// Clearing the subscriptions cannot stop a delay already running, so the flag is set for its
// callback to check.
void DropClothHelper::DeactivateComponent() {
    deactivated = true;
    subscriptions.clear();
}

void DropClothHelper::HideDrop() {
    if (DropClothController* drop = dropClothController.Get()) {
        drop->Hide();
    }
}

void DropClothHelper::Died() {
    // Hits on the fallen body raise the death events again: one drop per life.
    if (!deathArmed) {
        return;
    }
    deathArmed = false;
    // The delay does not keep the helper alive; the reference reads null if it is destroyed
    // meanwhile.
    engine::Ref<DropClothHelper> self(this);
    // Real time: the drop shows on time however the game's time scale stands.
    engine::Tweens::After(showDelay, [self] {
        if (DropClothHelper* helper = self.Get(); helper != nullptr && !helper->deactivated) {
            helper->DropCloth();
        }
    });
}

// Returns true once a drop is armed, which does not yet mean the piece was released; until then it
// stays in the list.
bool DropClothHelper::DropCloth() {
    DropClothController* drop = dropClothController.Get();
    if (allDropCloth.empty() || drop == nullptr) {
        return false;
    }
    // The upper bound is exclusive: three pieces give an index of 0, 1 or 2.
    const int index = engine::GameRandom().Range(0, static_cast<int>(allDropCloth.size()));
    const DropClothData piece = allDropCloth[static_cast<std::size_t>(index)];
    engine::Ref<DropClothHelper> self(this);
    engine::Log::Info("boss cloth '{}': leaves a cloth drop of skin {} slot {}", Object().Name(),
                      EnumName(piece.skinType), static_cast<int>(piece.clothType));
    drop->Initialization(piece, [self, piece] {
        if (DropClothHelper* helper = self.Get()) {
            // Matches by slot and skin, not by index, since the list may have changed since
            // arming; duplicates of the piece leave with it.
            std::erase_if(helper->allDropCloth,
                          [&](const DropClothData& left) { return left.SamePiece(piece); });
        }
    });
    return true;
}
