/*
 * Looks up states, parameters and clip replacements by name in the animation assets, and registers
 * those assets with the content system. Searches are linear and the first match wins. An override
 * set is tied to its base controller by clip name: Replace accepts only names HasSlot finds there,
 * and Resolve applies them during playback.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"

#include <algorithm>

namespace engine {

// The index is what a layer stores as its state, so it holds only for this controller's state
// order.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        return -1;
    }
    const std::vector<AnimatorState>& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

const AnimationClip* AnimatorOverrideController::Resolve(const AnimationClip* original) const {
    if (original == nullptr) {
        return nullptr;
    }
    for (const AnimationClipOverride& entry : overrides) {
        // An entry whose clip is null is passed over, which is how a cleared slot falls back to
        // the original.
        if (entry.slot == original->name && entry.clip) {
            return entry.clip.get();
        }
    }
    return original;
}

bool AnimatorOverrideController::HasSlot(std::string_view slot) const {
    if (!controller) {
        return false;
    }
    for (const AnimatorLayer& layer : controller->layers) {
        for (const AnimatorState& state : layer.states) {
            if (state.clip && state.clip->name == slot) {
                return true;
            }
        }
    }
    return false;
}

// The slot is the base clip's name, not a replacement's, so a slot already replaced is still
// addressed by its first name. Clearing keeps the entry and only empties its clip.
bool AnimatorOverrideController::Replace(std::string_view slot, AssetRef<AnimationClip> clip) {
    if (!HasSlot(slot)) {
        return false;
    }
    auto found =
        std::find_if(overrides.begin(), overrides.end(),
                     [slot](const AnimationClipOverride& entry) { return entry.slot == slot; });
    if (found == overrides.end()) {
        overrides.push_back({std::string(slot), std::move(clip)});
    } else {
        found->clip = std::move(clip);
    }
    return true;
}

void RegisterAnimationTypes() {
    // These strings are the "type" values written in content files, so renaming one breaks the
    // files that use it.
    RegisterContentAsset<AnimationClip>("AnimationClip");
    RegisterContentAsset<AnimatorController>("AnimatorController");
    RegisterContentAsset<AnimatorOverrideController>("AnimatorOverrideController");
    RegisterContentComponent<Animator>("Animator");
}

} // namespace engine
