#pragma once
// Build parts: the objects of a tile (houses, ground, decorations, characters) that bring their
// pieces in when the tile opens in play, and hide or show them at once when it is loaded.
//
// A part lists its pieces (AnimationBuilderPart: a transform with an optional renderer) and
// records each piece's authored local scale when it wakes. Hidden, a piece sits at a tiny scale
// with its renderer off; built, it is back at its start scale with its renderer on.
//
// The animated build brings the pieces in from the lowest to the highest (world y, stable) in
// groups by the rule of BuildGrouping, one group per 0.016 s of scaled time. A piece lands like
// this: its visibility is read, its start scale restored, and only if a camera saw it does it
// drop from 100 units above its place (ground: rise from 100 units below) back to it over the
// part's animationTime. The kinds differ in a few knobs:
//
//   kind        lands                    start    easing             end of build
//   base        a frame after its step   +100     default (OutQuad)  OnBuild, isBuilded
//   decoration  a frame after its step   +100     default (OutQuad)  OnBuild, isBuilded
//   house       a frame after its step   +100     back-out 0.5       nothing
//   ground      a frame after its step   -100     back-out 0.5       nothing
//   character   in its own step          +100     back-out 0.5       OnBuildAnimationEndEvent
//
// Every kind switches a piece's renderer on in its step. The character kind reads visibility at
// once instead of a frame later, so a character whose camera flag says unseen appears in place.
//
// Every kind skips pieces destroyed since authoring. A part left without pieces ends its build at
// once: base and decoration raise OnBuild and are built, a character raises
// OnBuildAnimationEndEvent (region bosses wait for it), house and ground do nothing.
// The build routine and the landing waits run on the part's object and stop with it; moves
// already started run on by themselves and stop untouched if their piece is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/build/BuildAnimation.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <vector>

// One piece of a build part: a transform with an optional renderer on the same object.
class AnimationBuilderPart final : public engine::Component {
public:
    engine::Ref<engine::Renderer> renderer;

    // No renderer counts as visible; otherwise whether a camera sees it now.
    bool IsVisible() const;
    void EnableRenderer();
    void DisableRenderer();
};
RECORD_FIELDS(AnimationBuilderPart, renderer);

// The build drop that every object taking part in a tile's build shares.
//
// SortPiecesLowestFirst: drops the pieces destroyed since authoring and sorts the rest by world
// height, lowest first, keeping the authored order among equal heights.
void SortPiecesLowestFirst(std::vector<engine::Ref<AnimationBuilderPart>>& pieces);
// PlaceBuildPiece: one piece of a build step gets its recorded start scale back (a piece without
// a record keeps its scale) and, when a camera sees it, is lifted `dropHeight` and moves back down
// to its place over `fallSeconds` (a tween on its transform, returned; empty when not seen).
using PieceScales = std::map<const AnimationBuilderPart*, glm::vec3>;
engine::Tween PlaceBuildPiece(AnimationBuilderPart& piece, const PieceScales& startScales,
                              float dropHeight = 100.0f, float fallSeconds = 1.0f);
// SetPiecesScale: every piece still there goes to zero scale (hidden before its build) or back
// to its recorded start scale (a piece without a record keeps its scale).
void SetPiecesScale(const std::vector<engine::Ref<AnimationBuilderPart>>& pieces,
                    const PieceScales& startScales, bool startScale);
// DropPieces: the build drop of a whole object: the pieces (sort them first) placed group by
// group by the rule of BuildGrouping over `animationTime`, each group followed by the minimum
// pause; with `awaitFalls` each group also waits for the last fall begun so far, so that a seen
// object comes down piece after piece. `onBuilt` runs after the last group. The pieces are a
// copy: a piece destroyed while the groups run must not shift the ones still to come. The start
// scales are read at each placing, so their owner must outlive the routine (run it on the owner).
struct PieceDrop {
    float animationTime = 0.5f;
    float dropHeight = 100.0f;
    float fallSeconds = 1.0f;
    bool awaitFalls = false;
};
engine::Routine DropPieces(std::vector<engine::Ref<AnimationBuilderPart>> pieces,
                           const PieceScales& startScales, PieceDrop drop,
                           std::function<void()> onBuilt);

class AnimationBulderPartBase : public engine::Component, public IAnimationBuilderPart {
public:
    static constexpr float minPause = BuildGrouping::minPause;
    // How far a visible piece travels to its place.
    static constexpr float dropHeight = 100.0f;

    std::vector<engine::Ref<AnimationBuilderPart>> moveRenderers;
    float animationTime = 0.5f;
    // Set once the part is built; never cleared.
    bool isBuilded = false;

    engine::Event<> OnBuild;
    engine::Event<> OnBuildImmidetaly;

    void OnWake() override;

    glm::vec3 GetPosition() override;
    // Every piece at 1/999 of unit scale with its renderer off; isBuilded stays as it is.
    void DestroyPartImmediatly() override;
    // Starts the animated build on the part's object and returns its handle. A part whose object
    // is not active in the scene cannot run it: it is built at once and the handle is null.
    engine::RoutineHandle BuildPart() override;
    // Every recorded piece back at its start scale with its renderer on; then isBuilded and
    // OnBuildImmidetaly.
    void BuildPartsImmediatly() override;

    // Appends a piece made at run time, recording its current local scale as its start scale.
    void AddMoveRenderers(AnimationBuilderPart& part);
    // Authoring aid: drops missing pieces, then appends every piece on the object and its
    // descendants (inactive ones too) not yet listed, recording their scales.
    void FindMoveRendererAuto();

    // The start scale recorded for a piece; null for a piece never recorded.
    const glm::vec3* StartScale(const AnimationBuilderPart& piece) const;

protected:
    struct LandingStyle {
        // Lands one frame after its step, so that the camera has seen the renderer on (false:
        // lands in its own step).
        bool landsNextFrame = true;
        // Where a visible piece starts, relative to its place.
        float startOffset = dropHeight;
        // Back-out with this overshoot; 0 keeps the tween library's default easing.
        float backOutOvershoot = 0.0f;
    };
    virtual LandingStyle Style() const { return {}; }
    // After the pause of the last step, or at once for a part without pieces.
    virtual void OnAnimatedBuildEnd();
    // When a visible piece's move ends.
    virtual void OnPieceLanded() {}

    // Local scale of each piece as authored, by piece identity.
    std::map<const AnimationBuilderPart*, glm::vec3> rederersStartScale;

private:
    engine::Routine BuildRoutine();
    engine::Routine LandNextFrame(engine::Ref<AnimationBuilderPart> piece);
    void Land(AnimationBuilderPart& piece);
};
RECORD_FIELDS(AnimationBulderPartBase, moveRenderers, animationTime);

class HouseAnimationBulderPart final : public AnimationBulderPartBase {
public:
    // Played once for every visible piece, when its move ends; may be missing.
    engine::Ref<engine::ParticleEmitter> onFallParticle;

protected:
    LandingStyle Style() const override { return {true, dropHeight, 0.5f}; }
    void OnAnimatedBuildEnd() override {}
    void OnPieceLanded() override;
};
RECORD_FIELDS_DERIVED(HouseAnimationBulderPart, AnimationBulderPartBase, onFallParticle);

class GroundAnimationBulderPart final : public AnimationBulderPartBase {
protected:
    LandingStyle Style() const override { return {true, -dropHeight, 0.5f}; }
    void OnAnimatedBuildEnd() override {}
};
RECORD_FIELDS_DERIVED(GroundAnimationBulderPart, AnimationBulderPartBase);

class DecorationAnimationBulderPart final : public AnimationBulderPartBase {
public:
    // The scale of a hidden piece.
    glm::vec3 minTargetScale{0.0f};

    // Every piece at minTargetScale with its renderer off.
    void DestroyPartImmediatly() override;
    // The rendering layer of the part's object and all its descendants, inactive ones included.
    void SetLayer(int layer);
};
RECORD_FIELDS_DERIVED(DecorationAnimationBulderPart, AnimationBulderPartBase, minTargetScale);

class CharacterAnimationBuilderPart final : public AnimationBulderPartBase {
public:
    engine::Event<> OnBuildImmediatlyEndEvent;
    engine::Event<> OnDestroyImmediatlyEndEvent;
    engine::Event<> OnBuildAnimationEndEvent;

    // The base operation, then OnBuildImmediatlyEndEvent.
    void BuildPartsImmediatly() override;
    // The base operation, then OnDestroyImmediatlyEndEvent.
    void DestroyPartImmediatly() override;

protected:
    LandingStyle Style() const override { return {false, dropHeight, 0.5f}; }
    // isBuilded is left alone: a character counts as built only when shown at once.
    void OnAnimatedBuildEnd() override { OnBuildAnimationEndEvent.Raise(); }
};
RECORD_FIELDS_DERIVED(CharacterAnimationBuilderPart, AnimationBulderPartBase);
