/*
 * Starts tweens on a helper's shader properties and remembers them in one registry shared by the
 * whole program, keyed by helper id. Both Animate methods check the renderer, build a tween over a
 * private copy of the helper and hand it to Track, which binds and records it. StopAnimations and
 * ActiveAnimations look tweens up by the same id.
 */
#include "game/foundation/tools/TweenExtentions.h"

#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The tweens made per helper, by the helper's id: copies and moves of a helper share it, and a
// new helper never gets an old one's, wherever it sits in memory.
using Registry = std::unordered_map<std::uint64_t, std::vector<engine::Tween>>;

Registry& Tracked() {
    static Registry registry;
    return registry;
}

engine::Renderer& RendererOf(const MaterialPropertyBlockHelper& helper) {
    engine::Renderer* renderer = helper.GetRenderer();
    if (renderer == nullptr) {
        throw engine::MissingObjectError();
    }
    return *renderer;
}

std::uint64_t KeyOf(const MaterialPropertyBlockHelper& helper) {
    return helper.HelperId();
}

// Drops stopped tweens, and entries left empty.
void Prune() {
    Registry& registry = Tracked();
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    for (auto it = registry.begin(); it != registry.end();) {
        std::erase_if(it->second, [](const engine::Tween& tween) { return !tween.IsActive(); });
        it = it->second.empty() ? registry.erase(it) : std::next(it);
    }
}

// Pruning on each new tween keeps finished ones from piling up for helpers that are never stopped
// explicitly.
engine::Tween Track(const MaterialPropertyBlockHelper& helper, engine::Tween tween) {
    Prune();
    tween.SetTarget(RendererOf(helper));
    Tracked()[KeyOf(helper)].push_back(tween);
    return tween;
}

} // namespace

engine::Tween TweenExtentions::AnimateFloat(MaterialPropertyBlockHelper& target, float endValue,
                                            const std::string& property, float duration) {
    // Called only for its throw: a destroyed renderer is reported before any tween has been
    // created.
    RendererOf(target);
    // Getter and setter share this copy, which lives as long as the tween holds either of them.
    auto helper = std::make_shared<MaterialPropertyBlockHelper>(target);
    engine::Tween tween = engine::Tweens::Value<float>(
        [helper, property] { return helper->GetFloat(property); },
        [helper, property](const float& value) { helper->SetFloat(property, value); }, endValue,
        duration);
    return Track(target, std::move(tween));
}

engine::Tween TweenExtentions::AnimateColor(MaterialPropertyBlockHelper& target,
                                            engine::Color endValue, const std::string& property,
                                            float duration) {
    RendererOf(target);
    auto helper = std::make_shared<MaterialPropertyBlockHelper>(target);
    engine::Tween tween = engine::Tweens::Value<engine::Color>(
        [helper, property] { return helper->GetColor(property); },
        [helper, property](const engine::Color& value) { helper->SetColor(property, value); },
        endValue, duration);
    return Track(target, std::move(tween));
}

int TweenExtentions::StopAnimations(MaterialPropertyBlockHelper& target, bool complete) {
    Prune();
    auto found = Tracked().find(KeyOf(target));
    if (found == Tracked().end()) {
        return 0;
    }
    // Taken out first: a completion callback may start new tweens on the same helper.
    std::vector<engine::Tween> tweens = std::move(found->second);
    Tracked().erase(found);
    int stopped = 0;
    for (engine::Tween& tween : tweens) {
        // Checked again for each tween, because completing an earlier one may run a callback that
        // stops a later one; the count then leaves that one out.
        if (tween.IsActive()) {
            tween.Kill(complete);
            ++stopped;
        }
    }
    return stopped;
}

int TweenExtentions::ActiveAnimations(const MaterialPropertyBlockHelper& target) {
    auto found = Tracked().find(KeyOf(target));
    if (found == Tracked().end()) {
        return 0;
    }
    // Nothing is pruned here, so the list may still hold stopped tweens and its size would count
    // too many.
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const engine::Tween& t) { return t.IsActive(); }));
}
