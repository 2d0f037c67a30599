/*
 * Hides pieces, shows them at once, or brings them in group by group. There are two ways to do the
 * last: the free functions, for callers that supply their own pieces and start scales, and the
 * routine behind BuildPart, which passes each piece to Land directly or through LandNextFrame and
 * is adjusted by virtual hooks. Both take their step sizes from BuildGrouping. Building back
 * relies on start scales recorded while the pieces still had their full size, so OnWake has to run
 * before the first hiding.
 */
#include "game/foundation/build/AnimationBuilderParts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>

namespace {

bool IsMissing(const engine::Ref<AnimationBuilderPart>& piece) {
    return piece.Get() == nullptr;
}

void SetLayerDown(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.GetTransform().Children()) {
        SetLayerDown(child->Object(), layer);
    }
}

} // namespace

void SortPiecesLowestFirst(std::vector<engine::Ref<AnimationBuilderPart>>& pieces) {
    // Must come before the sort, because the comparison dereferences both refs without a null
    // check.
    std::erase_if(pieces, IsMissing);
    std::stable_sort(
        pieces.begin(), pieces.end(),
        [](const engine::Ref<AnimationBuilderPart>& a, const engine::Ref<AnimationBuilderPart>& b) {
            return a.Get()->GetTransform().WorldPosition().y <
                   b.Get()->GetTransform().WorldPosition().y;
        });
}

engine::Tween PlaceBuildPiece(AnimationBuilderPart& piece, const PieceScales& startScales,
                              float dropHeight, float fallSeconds) {
    // Seen before it moves: the lifted piece would be out of every camera's view.
    const bool visible = piece.IsVisible();
    engine::Transform& transform = piece.GetTransform();
    if (auto found = startScales.find(&piece); found != startScales.end()) {
        transform.SetLocalScale(found->second);
    }
    // An unseen piece is already in place with its scale restored. The empty tween tells
    // DropPieces that there is no fall to wait for.
    if (!visible) {
        return {};
    }
    // With the default arguments a piece at y = 2 jumps to y = 102 and moves back to 2 in one
    // second.
    const glm::vec3 place = transform.WorldPosition();
    transform.SetWorldPosition(place + glm::vec3(0.0f, dropHeight, 0.0f));
    return engine::MoveTo(transform, place, fallSeconds).SetTarget(transform);
}

void SetPiecesScale(const std::vector<engine::Ref<AnimationBuilderPart>>& pieces,
                    const PieceScales& startScales, bool startScale) {
    for (const engine::Ref<AnimationBuilderPart>& ref : pieces) {
        AnimationBuilderPart* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        if (!startScale) {
            piece->GetTransform().SetLocalScale(glm::vec3(0.0f));
        } else if (auto found = startScales.find(piece); found != startScales.end()) {
            piece->GetTransform().SetLocalScale(found->second);
        }
    }
}

// With no pieces BuildGrouping still gives two empty steps, so onBuilt runs after two pauses and
// not at once.
engine::Routine DropPieces(std::vector<engine::Ref<AnimationBuilderPart>> pieces,
                           const PieceScales& startScales, PieceDrop drop,
                           std::function<void()> onBuilt) {
    const BuildGrouping grouping =
        BuildGrouping::For(static_cast<int>(pieces.size()), drop.animationTime);
    engine::Tween lastFall;
    std::size_t next = 0;
    for (int take : grouping.stepSizes) {
        // The index runs on across the groups. A destroyed piece uses up its slot, so the later
        // ones keep their step.
        for (int k = 0; k < take && next < pieces.size(); ++k, ++next) {
            AnimationBuilderPart* piece = pieces[next].Get();
            if (piece == nullptr) {
                continue;
            }
            engine::Tween fall =
                PlaceBuildPiece(*piece, startScales, drop.dropHeight, drop.fallSeconds);
            // An unseen piece returns an inactive tween, which must not replace a fall that is
            // still running.
            if (fall.IsActive()) {
                lastFall = fall;
            }
        }
        co_await engine::WaitSeconds{BuildGrouping::minPause};
        if (!drop.awaitFalls) {
            continue;
        }
        // Waiting for falls can stretch the build far beyond animationTime: ten seen pieces, one
        // per group with falls of one second, take about ten seconds even when animationTime is
        // 0.5. If nothing is falling, one extra frame passes instead.
        if (lastFall.IsActive()) {
            co_await engine::WaitUntil{[&lastFall] {
                return !lastFall.IsActive();
            }};
        } else {
            co_await engine::NextFrame{};
        }
    }
    if (onBuilt) {
        onBuilt();
    }
}

bool AnimationBuilderPart::IsVisible() const {
    const engine::Renderer* view = renderer.Get();
    // A piece without a renderer always takes the visible path, so it makes the full move in a
    // build.
    return view == nullptr || view->IsVisible();
}

void AnimationBuilderPart::EnableRenderer() {
    if (engine::Renderer* view = renderer.Get()) {
        view->SetEnabled(true);
    }
}

void AnimationBuilderPart::DisableRenderer() {
    if (engine::Renderer* view = renderer.Get()) {
        view->SetEnabled(false);
    }
}

// Takes the scales as they stand at this moment. A piece already shrunk would have its tiny scale
// recorded as the one to build back to.
void AnimationBulderPartBase::OnWake() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        if (AnimationBuilderPart* p = piece.Get()) {
            rederersStartScale[p] = p->GetTransform().LocalScale();
        }
    }
}

glm::vec3 AnimationBulderPartBase::GetPosition() {
    return GetTransform().WorldPosition();
}

// The pointer leads into the map. It stays valid while other pieces are added, since std::map does
// not move its entries.
const glm::vec3* AnimationBulderPartBase::StartScale(const AnimationBuilderPart& piece) const {
    auto found = rederersStartScale.find(&piece);
    return found != rederersStartScale.end() ? &found->second : nullptr;
}

void AnimationBulderPartBase::DestroyPartImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        // A piece destroyed after authoring is skipped rather than touched.
        if (AnimationBuilderPart* p = piece.Get()) {
            p->GetTransform().SetLocalScale(glm::vec3(1.0f) / 999.0f);
            p->DisableRenderer();
        }
    }
}

void AnimationBulderPartBase::BuildPartsImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        AnimationBuilderPart* p = piece.Get();
        if (p == nullptr) {
            continue;
        }
        // A piece without a recorded scale is left wholly alone, its renderer included.
        if (const glm::vec3* scale = StartScale(*p)) {
            p->GetTransform().SetLocalScale(*scale);
            p->EnableRenderer();
        }
    }
    // Set before the event, so listeners already see the part as built.
    isBuilded = true;
    OnBuildImmidetaly.Raise();
}

engine::RoutineHandle AnimationBulderPartBase::BuildPart() {
    // The call below is virtual, so an inactive character raises OnBuildImmediatlyEndEvent and not
    // OnBuildAnimationEndEvent. An inactive house or ground part gets isBuilded set here, which
    // its animated build does not do.
    if (!Object().IsActiveInScene()) {
        BuildPartsImmediatly();
        return {};
    }
    return StartRoutine(BuildRoutine());
}

// Listeners of OnBuild run before the flag is set, the reverse of the order in
// BuildPartsImmediatly.
void AnimationBulderPartBase::OnAnimatedBuildEnd() {
    OnBuild.Raise();
    isBuilded = true;
}

// The end hook runs one pause after the last step and does not wait for the moves. For example,
// 100 pieces over 0.5 s make 34 steps, so the hook runs after about 34 * 0.016 = 0.544 s. The last
// piece starts at about 0.528 s and, if seen, is still moving until after 1 s.
engine::Routine AnimationBulderPartBase::BuildRoutine() {
    // Every kind drops the pieces destroyed since authoring before it counts them.
    SortPiecesLowestFirst(moveRenderers);
    if (moveRenderers.empty()) {
        OnAnimatedBuildEnd();
        co_return;
    }
    // Copied: the list may change (AddMoveRenderers) while the steps run.
    std::vector<engine::Ref<AnimationBuilderPart>> pieces = moveRenderers;
    BuildGrouping grouping = BuildGrouping::For(static_cast<int>(pieces.size()), animationTime);
    LandingStyle style = Style();
    std::size_t next = 0;
    for (int take : grouping.stepSizes) {
        // No bounds check on next is needed, because the step sizes add up to pieces.size().
        for (int k = 0; k < take; ++k, ++next) {
            AnimationBuilderPart* piece = pieces[next].Get();
            if (piece == nullptr) {
                continue; // destroyed during the build
            }
            if (style.landsNextFrame) {
                piece->EnableRenderer();
                // Not awaited, so the landing runs beside this routine. It gets a Ref because the
                // piece may be destroyed during the frame it waits.
                StartRoutine(LandNextFrame(pieces[next]));
            } else {
                // Switched on here too: a character hidden at load has its renderers off, and
                // reading visibility with them off would leave it invisible and unmoved.
                piece->EnableRenderer();
                Land(*piece);
            }
        }
        co_await engine::WaitSeconds{minPause};
    }
    OnAnimatedBuildEnd();
}

engine::Routine AnimationBulderPartBase::LandNextFrame(engine::Ref<AnimationBuilderPart> piece) {
    // One frame with the renderer on, so that the camera's verdict on it is current.
    co_await engine::NextFrame{};
    if (AnimationBuilderPart* p = piece.Get()) {
        Land(*p);
    }
}

// Only a visible piece gets a move and, with it, the OnPieceLanded call, so an unseen house piece
// plays no particle. animationTime serves twice: it spreads the starts in BuildRoutine and is the
// length of each move here.
void AnimationBulderPartBase::Land(AnimationBuilderPart& piece) {
    bool visible = piece.IsVisible();
    engine::Transform& transform = piece.GetTransform();
    if (const glm::vec3* scale = StartScale(piece)) {
        transform.SetLocalScale(*scale);
    }
    if (!visible) {
        return; // nobody sees it arrive: shown in place
    }
    LandingStyle style = Style();
    glm::vec3 place = transform.WorldPosition();
    // The offset carries a sign: a ground piece whose place is y = 0 starts at -100 and rises.
    transform.SetWorldPosition(place + glm::vec3(0.0f, style.startOffset, 0.0f));
    engine::Tween move = engine::MoveTo(transform, place, animationTime);
    if (style.backOutOvershoot > 0.0f) {
        move.SetEase(engine::Ease::OutBack, style.backOutOvershoot);
    }
    // The move can outlast this part, so the callback holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<AnimationBulderPartBase> self = this;
    move.OnComplete([self] {
        if (AnimationBulderPartBase* part = self.Get()) {
            part->OnPieceLanded();
        }
    });
}

// Adding a listed piece again makes no second entry but overwrites its recorded scale with the
// current one. Called on a hidden piece, it would record the hidden scale.
void AnimationBulderPartBase::AddMoveRenderers(AnimationBuilderPart& part) {
    if (std::find(moveRenderers.begin(), moveRenderers.end(),
                  engine::Ref<AnimationBuilderPart>(&part)) == moveRenderers.end()) {
        moveRenderers.emplace_back(&part);
    }
    rederersStartScale[&part] = part.GetTransform().LocalScale();
}

void AnimationBulderPartBase::FindMoveRendererAuto() {
    std::erase_if(moveRenderers, IsMissing);
    for (AnimationBuilderPart* found : Object().FindAllInChildren<AnimationBuilderPart>(true)) {
        // Listed pieces are filtered here and not left to the duplicate check in AddMoveRenderers,
        // which would still record their scale anew.
        bool listed = std::any_of(moveRenderers.begin(), moveRenderers.end(),
                                  [found](const engine::Ref<AnimationBuilderPart>& piece) {
                                      return piece.Get() == found;
                                  });
        if (!listed) {
            AddMoveRenderers(*found);
        }
    }
}

// One emitter serves the whole part, so each landing calls Play on the same one.
void HouseAnimationBulderPart::OnPieceLanded() {
    if (engine::ParticleEmitter* particle = onFallParticle.Get()) {
        particle->Play();
    }
}

// Replaces the base version without calling it, so hidden pieces take the configured scale and not
// 1/999. The recorded start scales stay untouched for a later build.
void DecorationAnimationBulderPart::DestroyPartImmediatly() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        if (AnimationBuilderPart* p = piece.Get()) {
            p->GetTransform().SetLocalScale(minTargetScale);
            p->DisableRenderer();
        }
    }
}

void DecorationAnimationBulderPart::SetLayer(int layer) {
    SetLayerDown(Object(), layer);
}

// The base raises OnBuildImmidetaly, so its listeners run before those of the event here.
void CharacterAnimationBuilderPart::BuildPartsImmediatly() {
    AnimationBulderPartBase::BuildPartsImmediatly();
    OnBuildImmediatlyEndEvent.Raise();
}

void CharacterAnimationBuilderPart::DestroyPartImmediatly() {
    AnimationBulderPartBase::DestroyPartImmediatly();
    OnDestroyImmediatlyEndEvent.Raise();
}
