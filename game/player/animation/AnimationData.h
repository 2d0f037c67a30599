#pragma once
// AnimationData: a character's animation data, an editor asset its CharacterAnimationController
// refers to. The editor's tables are lists of rows keyed by AnimationKeys member numbers:
//
//   { "type": "AnimationData", "fields": {
//     "animationLayerWeight": [ { "key": 10, "weights": [ { "layer": 1, "weight": 1 } ] } ],
//     "animationNames": [ { "key": 10, "value": "Swing" } ],
//     "disabledLookToTarget": [ 10 ],
//     "changableAnimations": [ { "key": 5010, "clips": [ { "asset": "anim/Sit.clip.json" } ] } ] }
//     }
//
// A key listed twice answers with its first row.

#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/player/animation/AnimationKeys.h"

#include <string>
#include <vector>

class AnimationData final : public engine::DataAsset {
public:
    struct LayerWeight {
        int layer = 0;
        int weight = 0;
    };
    struct LayerWeightsRow {
        AnimationKeys key = AnimationKeys::Idle;
        std::vector<LayerWeight> weights;
    };
    struct NameRow {
        AnimationKeys key = AnimationKeys::Idle;
        std::string value;
    };
    struct ClipsRow {
        AnimationKeys key = AnimationKeys::Idle;
        std::vector<engine::AssetRef<engine::AnimationClip>> clips;
    };

    // The layer weights a key asks for when it plays.
    std::vector<LayerWeightsRow> animationLayerWeight;
    // The clip slot a key plays (what ChangeAnimation replaces).
    std::vector<NameRow> animationNames;
    // Keys during which the upper body does not look at the target.
    std::vector<AnimationKeys> disabledLookToTarget;
    // Alternative clips from which ChangeAnimToRandom draws.
    std::vector<ClipsRow> changableAnimations;

    const std::vector<LayerWeight>* LayerWeightsOf(AnimationKeys key) const;
    const std::string* SlotOf(AnimationKeys key) const;
    bool IsLookDisabled(AnimationKeys key) const;
    const std::vector<engine::AssetRef<engine::AnimationClip>>*
    AlternativesOf(AnimationKeys key) const;
};
RECORD_FIELDS(AnimationData::LayerWeight, layer, weight);
RECORD_FIELDS(AnimationData::LayerWeightsRow, key, weights);
RECORD_FIELDS(AnimationData::NameRow, key, value);
RECORD_FIELDS(AnimationData::ClipsRow, key, clips);
RECORD_FIELDS(AnimationData, animationLayerWeight, animationNames, disabledLookToTarget,
              changableAnimations);
