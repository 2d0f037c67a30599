/*
 * Fills the widgets of the load and download screens and hands back the tweens and the routine
 * that animate them, keeping no changing state between calls. A screen makes its texts with Build
 * and runs Cycle over that list, which Cycle reads by reference. The fill and fade tweens look
 * their widget up again at each step through a ref, so one destroyed half-way is skipped. Nothing
 * here stops an earlier tween on the same widget: the caller keeps the handle and kills it first.
 */
#include "game/foundation/loading/LoadingScreenParts.h"

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/foundation/tools/SceneTools.h"
#include "game/foundation/world/LocationData.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/remote/AssetBundleUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace loading_screen {
namespace {

std::string ReplaceWord(std::string format, const std::string& word) {
    static const std::string placeholder = "{0}";
    // The search resumes after the inserted word, so a word that itself holds "{0}" is not
    // expanded again and the loop ends. With "{0}, {0}" and the word "Load", the first hit is at 0
    // and the next search starts at 4.
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, at + word.size())) {
        format.replace(at, placeholder.size(), word);
    }
    return format;
}

} // namespace

std::string LocalizedOr(const std::string& code, const std::string& fallback) {
    LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(code);
    return message.hasLocalization ? std::move(message.text) : fallback;
}

void ShowLocation(const char* screen, const LocationData* locationData, int locationKey,
                  engine::Image* logo, engine::TextLabel* name) {
    if (locationData == nullptr) {
        engine::Log::Warning("{}: no location data registered, location {} shown without logo or "
                             "name",
                             screen, locationKey);
        return;
    }
    const LocationData::LocationSettings settings = LocationData::GetLocationSettings(locationKey);
    if (logo != nullptr) {
        logo->SetSprite(settings.locationSprite);
    }
    if (name != nullptr) {
        name->SetText(LocalizedOr(settings.locationCode, settings.defaultLocationName));
    }
}

void ShowResourceIcons(const char* screen, engine::Transform* parent,
                       const LocationResourceUIPart* prefab,
                       const LocationResourceData* locationResourceData,
                       const ResourcesHelpData* resourcesHelpData, int locationKey) {
    // Checked before anything is destroyed, so a missing parent leaves the icons as they are.
    if (parent == nullptr) {
        return;
    }
    // The old icons go at the frame's end; walking a copy keeps this loop safe if that changes.
    const std::vector<engine::Transform*> children = parent->Children();
    for (engine::Transform* child : children) {
        engine::Destroy(child->Object());
    }
    // Comes after the clearing: without resource data the previous location's icons still go,
    // rather than standing under the new name.
    if (locationResourceData == nullptr) {
        return;
    }
    for (const auto& entry : locationResourceData->GetSettings(locationKey)) {
        if (!entry.isShowInLoadingScreen) {
            continue;
        }
        // Tested inside the loop, so a location with no flagged resource gives no warning, and the
        // return limits it to one per call.
        if (prefab == nullptr) {
            engine::Log::Warning("{}: no resource icon template, icons of location {} not shown",
                                 screen, locationKey);
            return;
        }
        LocationResourceUIPart& icon = engine::Clone(*prefab, parent);
        icon.Init(resourcesHelpData != nullptr
                      ? resourcesHelpData->GetResourceData(entry.resourceType).resourceSprite
                      : nullptr);
    }
}

std::vector<std::string> Build(const std::vector<std::string>& formats, const std::string& code,
                               const std::string& fallback) {
    // Looked up once for all formats. The result keeps the order of the formats, and an empty
    // format list gives an empty list, which Cycle accepts.
    const std::string word = LocalizedOr(code, fallback);
    std::vector<std::string> texts;
    texts.reserve(formats.size());
    for (const std::string& format : formats) {
        texts.push_back(ReplaceWord(format, word));
    }
    return texts;
}

engine::Routine Cycle(engine::Ref<engine::TextLabel> label, const std::vector<std::string>& texts) {
    for (;;) {
        // Goes by index and asks for the size at each step because the owner may assign a new list
        // while the routine is suspended; iterators would then dangle. A shorter list just ends
        // the round early.
        for (std::size_t index = 0; index < texts.size(); ++index) {
            if (engine::TextLabel* shown = label.Get()) {
                shown->SetText(texts[index]);
            }
            co_await engine::WaitRealSeconds{textSeconds};
        }
        // Also what keeps an empty list from hanging the game: the inner loop then never suspends,
        // and without this wait the outer one would spin for ever within a frame.
        co_await engine::NextFrame{};
    }
}

engine::Tween EaseFillTo(engine::Image* bar, float value, float seconds) {
    if (bar == nullptr) {
        return {};
    }
    // The tween's functions run long after this call, so they capture a ref and not the raw
    // pointer. The start value is read from the bar, which lets a new ease go on from where a
    // killed one left off.
    engine::Ref<engine::Image> fill(bar);
    return engine::Tweens::Value<float>(
               [fill] { return fill.Get() != nullptr ? fill.Get()->FillAmount() : 0.0f; },
               [fill](const float& amount) {
                   if (engine::Image* image = fill.Get()) {
                       image->SetFillAmount(amount);
                   }
               },
               value, seconds)
        .SetEase(engine::Ease::OutBack)
        .SetRealTime()
        .SetTarget(*bar);
}

engine::Tween FadePanel(engine::Ref<engine::CanvasGroup> panel, float alpha, float seconds,
                        engine::Component& owner) {
    // Bound to the owner and not to the panel, so the tween and whatever is chained to its
    // completion do not depend on the panel's life. The start is the panel's present alpha: a
    // fade-in that cuts off a fade-out at 0.4 rises from 0.4, not from 0.
    return engine::Tweens::Value<float>(
               [panel] { return panel.Get() != nullptr ? panel.Get()->Alpha() : 0.0f; },
               [panel](const float& value) {
                   if (engine::CanvasGroup* group = panel.Get()) {
                       group->SetAlpha(value);
                   }
               },
               alpha, seconds)
        .SetRealTime()
        .SetTarget(owner);
}

void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* shown = label.Get()) {
        shown->SetText(text);
    }
}

std::string Percent(float progress) {
    // NaN needs its own test, since clamp would pass it through and converting it to int is
    // undefined. A share of 1.7 ends as "100%" and -0.2 as "0%".
    const float share = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // In single precision like the share itself; halves to the even whole number, whatever
    // rounding mode the process was left in.
    const int saved = std::fegetround();
    // nearbyint follows the current rounding mode, so the mode is set just for this call and put
    // back at once; other arithmetic on the thread keeps its own. A share of 0.625 becomes 62.5
    // and then 62.
    std::fesetround(FE_TONEAREST);
    const float whole = std::nearbyint(share * 100.0f);
    std::fesetround(saved);
    return fmt::format("{}%", static_cast<int>(whole));
}

std::string Megabytes(std::uint64_t bytes, std::uint64_t totalBytes) {
    // Both figures always carry two decimals, whole values included.
    return fmt::format("{:.2f}/{:.2f} MB", AssetBundleUtils::ConvertBytesToMegabytes(bytes),
                       AssetBundleUtils::ConvertBytesToMegabytes(totalBytes));
}

} // namespace loading_screen
