#pragma once
// What the load overlay and the download screens share: the location's logo, name and resource
// icons, the loading texts built from their formats and the routine that shows them in turn, and
// the download screens' percent and megabyte texts.

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

#include <cstdint>
#include <string>
#include <vector>

class LocationData;
class LocationResourceData;
class LocationResourceUIPart;
class ResourcesHelpData;

namespace engine {
class CanvasGroup;
class Component;
class Image;
class Transform;
} // namespace engine

namespace loading_screen {

// The location's sprite on the logo and its localised (or default) name on the label; either may
// be null. Without location data (null) nothing is shown and a warning names `screen`.
void ShowLocation(const char* screen, const LocationData* locationData, int locationKey,
                  engine::Image* logo, engine::TextLabel* name);

// The icons under `parent` replaced by one clone of `prefab` per resource of the location that is
// flagged for the loading screen, each showing the resource's sprite from the catalogue (none
// without a catalogue). Without a parent nothing changes; without a template the old icons go
// and a warning names `screen`.
void ShowResourceIcons(const char* screen, engine::Transform* parent,
                       const LocationResourceUIPart* prefab,
                       const LocationResourceData* locationResourceData,
                       const ResourcesHelpData* resourcesHelpData, int locationKey);

// Seconds each loading text stays before the next.
constexpr float textSeconds = 0.75f;

// One text per format, every "{0}" replaced by the localisation of `code`, or by `fallback` when
// the code has none.
std::vector<std::string> Build(const std::vector<std::string>& formats, const std::string& code,
                               const std::string& fallback);

// The localisation of a code, or the fallback when the code has none.
std::string LocalizedOr(const std::string& code, const std::string& fallback);

// Shows the texts in turn, textSeconds of real time each, waits one frame after the last and
// starts again; the list is read afresh at every step (a language change shows at once), so it
// must outlive the routine: run it on the component that owns the list.
engine::Routine Cycle(engine::Ref<engine::TextLabel> label, const std::vector<std::string>& texts);

// The bar's fill eased to `value` over `seconds` of real time with a back-out overshoot, bound to
// the bar; a null handle without a bar.
engine::Tween EaseFillTo(engine::Image* bar, float value, float seconds);

// The panel's alpha to `alpha` over `seconds` of real time, bound to `owner`. Without a panel (or
// once it is gone) it is an empty wait of the same length, so what follows the fade comes on time.
engine::Tween FadePanel(engine::Ref<engine::CanvasGroup> panel, float alpha, float seconds,
                        engine::Component& owner);

// Sets the label's text when there is a label.
void SetLabel(const engine::Ref<engine::TextLabel>& label, const std::string& text);

// "{0}%" with the share times 100 rounded to the nearest whole number, halves to the even one:
// 0.125 gives "12%", 0.375 "38%". A share outside 0..1 (or NaN) is clamped first.
std::string Percent(float progress);

// "{0:0.00}/{1:0.00} MB" of the bytes downloaded and in all, as the download helpers convert them.
std::string Megabytes(std::uint64_t bytes, std::uint64_t totalBytes);

} // namespace loading_screen
