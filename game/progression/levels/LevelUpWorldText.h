#pragma once
// LevelUpWorldText: the short-lived level number and rank name in the world above the hero,
// made by the level-up sequence from its template. Setup types "<word for level><format>" filled
// with (level + 1, rank name) over 0.5 s with a bouncing ease, then punches the text's scale; from
// 0.5 s it rises 1 unit over 3 s, from 2 s its content fades out over 1 s, and at 3 s the object
// is destroyed. All in game time.
//
//   { "type": "LevelUpWorldText", "fields": { "content": {...}, "levelText": {...},
//     "levelTextFormat": " {0}\n{1}", "level_code": "level_word", "level_default": "LVL" } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

#include <string>

class LevelUpWorldText final : public engine::Component {
public:
    static constexpr float TypeSeconds = 0.5f;
    static constexpr float PunchSeconds = 1.0f;
    static constexpr float RiseDelay = 0.5f;
    static constexpr float RiseSeconds = 3.0f;
    static constexpr float RiseHeight = 1.0f;
    static constexpr float FadeDelay = 2.0f;
    static constexpr float FadeSeconds = 1.0f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::TextLabel> levelText;
    // {0} the shown level number, {1} the rank name; put after the word for level.
    std::string levelTextFormat = " {0}\n{1}";
    std::string level_code;
    std::string level_default = "LVL";

    // `level` is 0-based.
    void Setup(int level, const std::string& name);

    FIELDS_FRIEND(LevelUpWorldText);
};
RECORD_FIELDS(LevelUpWorldText, content, levelText, levelTextFormat, level_code, level_default);
