/*
 * Plays a banner naming the region under attack when OnMapRegionAttack is raised, and fades it out
 * on OnHideMap. The ribbon grows first; its completion reveals the name block and slides it to the
 * place recorded at start, while the red images spin and pulse alongside. ShowAttackText kills
 * running tweens and resets alpha and scales before it animates, so it can be replayed over an
 * unfinished showing.
 */
#include "game/map_travel/travel/AttackMapRegionUI.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/travel/CatchMapRegionUI.h"
#include "game/regions/attacks/RegionAttackController.h"

void AttackMapRegionUI::OnStart() {
    if (const engine::Transform* block = contentLocName.Get()) {
        // Must be read before the first showing, which moves the block onto the ribbon; a later
        // read could record that place as its home.
        contentLocNamePos = block->WorldPosition();
    }
    if (engine::CanvasGroup* group = Object().Find<engine::CanvasGroup>()) {
        group->SetAlpha(0.0f);
    }
    // The handlers hold a Ref and not a bare pointer, so an event that finds the banner gone does
    // nothing.
    engine::Ref<AttackMapRegionUI> self(*this);
    subscriptions.push_back(UIController::OnMapRegionAttack.SubscribeScoped([self] {
        if (AttackMapRegionUI* banner = self.Get()) {
            banner->ShowAttackText();
        }
    }));
    subscriptions.push_back(UIController::OnHideMap.SubscribeScoped([self] {
        if (AttackMapRegionUI* banner = self.Get()) {
            banner->MapClose();
        }
    }));
}

void AttackMapRegionUI::OnDestroyed() {
    subscriptions.clear();
}

void AttackMapRegionUI::ShowAttackText() {
    const auto* attacks = Singleton::TryGetSingleton<RegionAttackController>();
    if (engine::TextLabel* name = locationNameText.Get()) {
        name->SetText(MapLocationName(attacks != nullptr ? attacks->CurAttackRegion.second : 0));
    }
    if (engine::CanvasGroup* group = Object().Find<engine::CanvasGroup>()) {
        // A closing fade still running would pull the alpha back to 0 after it is set to 1.
        engine::Tweens::KillTarget(*group);
        group->SetAlpha(1.0f);
    }
    engine::Transform* ribbon = contentLenta.Get();
    engine::Transform* block = contentLocName.Get();
    if (block != nullptr) {
        engine::Tweens::KillTarget(*block);
        block->SetWorldPosition(ribbon != nullptr ? ribbon->WorldPosition() : contentLocNamePos);
        block->SetLocalScale(glm::vec3(0.0f));
    }
    if (ribbon != nullptr) {
        engine::Tweens::KillTarget(*ribbon);
        ribbon->SetLocalScale(glm::vec3(0.0f));
        // The callback runs half a second later, when the block may be gone, so it takes a Ref and
        // its own copy of the home position.
        engine::Ref<engine::Transform> heldBlock(block);
        const glm::vec3 home = contentLocNamePos;
        engine::ScaleTo(*ribbon, 1.0f, 0.5f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([heldBlock, home] {
                if (engine::Transform* b = heldBlock.Get()) {
                    b->SetLocalScale(glm::vec3(1.0f));
                    engine::MoveTo(*b, home, 0.7f).SetEase(engine::Ease::OutQuint);
                }
            });
    }
    for (const engine::Ref<engine::Image>& red : redSprites) {
        engine::Image* image = red.Get();
        if (image == nullptr) {
            continue;
        }
        engine::Transform& t = image->GetTransform();
        // Drops the endless spin of an earlier showing, which a new one would otherwise stack on.
        engine::Tweens::KillTarget(t);
        // Each loop adds 360 degrees in 5 s, a steady 72 degrees per second; the linear ease and
        // incremental loops avoid a jump or a pause between turns.
        engine::RotateTo(t, {0.0f, 0.0f, 360.0f}, 5.0f, engine::RotateMode::Add)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopMode::Incremental);
        t.SetLocalScale(glm::vec3(0.0f));
        // Two yoyo loops make one pulse: up to 1 in the first second, back to 0 in the next.
        engine::ScaleTo(t, 1.0f, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(2, engine::LoopMode::Yoyo);
    }
}

void AttackMapRegionUI::MapClose() {
    if (engine::CanvasGroup* group = Object().Find<engine::CanvasGroup>()) {
        // Fades from the current alpha, so a banner that was never shown stays at 0.
        engine::FadeTo(*group, 0.0f, 0.5f);
    }
}
