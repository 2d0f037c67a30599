/*
 * Fills one resource row and keeps it current. Set-up stores the required count and writes both
 * labels and the icon; later reports overwrite the paid label and, once the requirement is
 * reached, start the colour fade and the sound. Initialization has to run before the first
 * UpdateCount: maxCount starts at 0, so any report of 0 or more would otherwise pass as complete.
 * Each widget is checked for null, so a row that lacks one still updates the others.
 */
#include "game/interaction/blockers/BlockerInfoResourceNeedUIPart.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <fmt/format.h>

std::string BlockerInfoResourceNeedUIPart::CountText(const std::string& format, int count,
                                                     bool isForLongSymbols) {
    const std::string number = isForLongSymbols ? SimpleTypeExtentions::FormatIntToBigNumber(count)
                                                : std::to_string(count);
    try {
        // The format is known only at run time, hence fmt::runtime. The argument is already text,
        // so a numeric spec such as "{0:d}" is refused and ends in the fallback below.
        return fmt::format(fmt::runtime(format), number);
    } catch (const fmt::format_error&) {
        // Editor data; a bare number beats a broken row.
        return number;
    }
}

void BlockerInfoResourceNeedUIPart::Initialization(int type, int count, bool isForLongSymbols) {
    resourceType = type;
    maxCount = count;
    curCount = 0;
    if (engine::TextLabel* label = curCountText.Get()) {
        label->SetText(CountText(countTextFormat, 0, false));
    }
    if (engine::TextLabel* label = maxCountText.Get()) {
        label->SetText(CountText(countTextFormat, count, isForLongSymbols));
    }
    // Taken when the row is set up: rows are made by the bubble at run time, after the catalogue
    // is registered.
    resourcesHelpData = Singleton::TryGetSingleton<ResourcesHelpData>();
    if (engine::Image* icon = resourceImage.Get()) {
        icon->SetSprite(resourcesHelpData != nullptr
                            ? resourcesHelpData->GetResourceData(type).resourceSprite
                            : nullptr);
    }
}

void BlockerInfoResourceNeedUIPart::UpdateCount(int count, bool isForLongSymbols) {
    curCount = count;
    if (engine::TextLabel* label = curCountText.Get()) {
        label->SetText(CountText(countTextFormat, count, isForLongSymbols));
    }
    // The count is the total paid so far, not an increment. With 40 required, a report of 12 stops
    // here, while 40 and 45 both go on.
    if (count < maxCount) {
        return;
    }
    AnimateToFullColor();
    if (Object().IsActiveInScene()) {
        AudioService::PlaySound(AudioKey::Resource_LastItem_Spend, &GetTransform());
    }
}

void BlockerInfoResourceNeedUIPart::AnimateToFullColor() {
    for (const engine::Ref<engine::TextLabel>& text : {curCountText, maxCountText, separatorText}) {
        engine::TextLabel* label = text.Get();
        if (label == nullptr) {
            continue;
        }
        // A second completing report restarts the fade from where the first left it.
        engine::Tweens::KillTarget(*label);
        // The tween runs on after this call, so its callbacks hold a checked reference instead of
        // the raw pointer. With the label gone, the getter answers fullColor and the setter does
        // nothing.
        engine::Ref<engine::TextLabel> ref(label);
        engine::Tweens::Value<engine::Color>([ref] { return ref ? ref->GetColor() : fullColor; },
                                             [ref](const engine::Color& color) {
                                                 if (engine::TextLabel* l = ref.Get()) {
                                                     l->SetColor(color);
                                                 }
                                             },
                                             fullColor, FullColorDuration)
            .SetTarget(*label);
    }
}
