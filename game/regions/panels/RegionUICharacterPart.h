#pragma once
// RegionUICharacterPart: one figure of the enemy-region panel and of the large-attack counter:
// gray while its boss (or kill) is pending, red with a cross once done.
//
// Init(isEnableRed): all three images hidden, then the red figure and the cross shown when
// isEnableRed, else the gray figure. ChangeToRedAnimation: the red figure shows; the gray figure
// grows from scale 0 to 1 over 0.5 s (out-bounce) and hides 0.45 s in; the cross starts at 5
// times its size and alpha 0, shows, fades in and shrinks to size 1 over 0.3 s (out-elastic).
// The routine it returns ends with the gray figure hidden.
//
//   { "type": "RegionUICharacterPart", "fields": { "grayPeopleImage": { "ref": "gray",
//     "component": "Image" }, "redPeopleImage": ..., "crossImage": ... } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Image.h"

class RegionUICharacterPart final : public engine::Component {
public:
    static constexpr float grayGrowSeconds = 0.5f;
    static constexpr float grayHideAfter = 0.45f;
    static constexpr float crossSeconds = 0.3f;
    static constexpr float crossStartScale = 5.0f;

    engine::Ref<engine::Image> grayPeopleImage;
    engine::Ref<engine::Image> redPeopleImage;
    engine::Ref<engine::Image> crossImage;

    void Init(bool isEnableRed);
    engine::RoutineHandle ChangeToRedAnimation();
    // Whether the figure reads as red (its red image shown).
    bool IsRed() const;

    FIELDS_FRIEND(RegionUICharacterPart);

private:
    static engine::Routine RedAnimation(engine::Ref<RegionUICharacterPart> self);
};
RECORD_FIELDS(RegionUICharacterPart, grayPeopleImage, redPeopleImage, crossImage);
