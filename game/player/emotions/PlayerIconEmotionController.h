#pragma once
// PlayerIconEmotionController: the small emotion icon over the hero, reached through its static
// members. SetEmotion shows the sprite of the first list entry of that type (an emotion missing
// from the list leaves the icon as it is); ResetImageByTime puts the default back after a delay,
// on the global routine host, a newer timer replacing an older one; ResetImage does it at once.
// With no icon controller in the scene the static calls do nothing.

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <vector>

namespace engine {
class Image;
}

class PlayerIconEmotionController final : public engine::Component {
public:
    enum class EmotionType { Default = 0, Angry = 1, Damaged = 2, Happy = 3, LvlUp = 4 };

    struct EmotionSpritePart {
        EmotionType type = EmotionType::Default;
        engine::AssetRef<engine::Texture> sprite;
    };

    std::vector<EmotionSpritePart> emotionSprites;
    engine::Ref<engine::Image> iconImage;

    static PlayerIconEmotionController* Instance() { return instance.Get(); }

    void OnWake() override;

    static void SetEmotion(EmotionType emotion);
    static void ResetImageByTime(float time);
    static void ResetImage() { SetEmotion(EmotionType::Default); }

    // The emotion last shown (Default until one is).
    EmotionType CurrentEmotion() const { return current; }

    FIELDS_FRIEND(PlayerIconEmotionController);

private:
    void Show(EmotionType emotion);

    static inline engine::Ref<PlayerIconEmotionController> instance;
    engine::RoutineHandle resetByTimeRoutine;
    EmotionType current = EmotionType::Default;
};
RECORD_FIELDS(PlayerIconEmotionController::EmotionSpritePart, type, sprite);
RECORD_FIELDS(PlayerIconEmotionController, emotionSprites, iconImage);
