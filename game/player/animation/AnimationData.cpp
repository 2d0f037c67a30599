/*
 * Looks a key up by walking the asset's row lists from the front. The pointers handed out lead
 * into those lists, so they hold only while the asset lives and its rows stay unchanged; null
 * means the key has no row.
 */
#include "game/player/animation/AnimationData.h"

#include <algorithm>

const std::vector<AnimationData::LayerWeight>*
AnimationData::LayerWeightsOf(AnimationKeys key) const {
    for (const LayerWeightsRow& row : animationLayerWeight) {
        if (row.key == key) {
            return &row.weights;
        }
    }
    return nullptr;
}

const std::string* AnimationData::SlotOf(AnimationKeys key) const {
    for (const NameRow& row : animationNames) {
        if (row.key == key) {
            return &row.value;
        }
    }
    return nullptr;
}

bool AnimationData::IsLookDisabled(AnimationKeys key) const {
    return std::find(disabledLookToTarget.begin(), disabledLookToTarget.end(), key) !=
           disabledLookToTarget.end();
}

const std::vector<engine::AssetRef<engine::AnimationClip>>*
AnimationData::AlternativesOf(AnimationKeys key) const {
    // A row with an empty clip list still gives a non-null pointer, so a caller that draws from it
    // checks for both.
    for (const ClipsRow& row : changableAnimations) {
        if (row.key == key) {
            return &row.clips;
        }
    }
    return nullptr;
}
