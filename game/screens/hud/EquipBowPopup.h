#pragma once
// EquipBowPopup: a hint that shows the hero's ranged weapon while another weapon is in hand
// ("your pistol would reach them"). World objects wire ShowNoBowParticle to a scene event (a hero
// trigger by a turret); no game code calls it.
//
// - ShowNoBowParticle: nothing while the selected weapon is ranged, or while a hint plays or
//   cools down. Otherwise the picture becomes the hero's ranged weapon's sprite, further hints
//   are blocked, and the content scales to 1 over 0.7 s (out-bounce), stays 2 s and scales to 0
//   over 0.4 s (in-back); when that ends, hints are allowed again after a random delay of 1 to
//   3 s (real time; drawn from the presentation source: a hint never moves a draw of play).
// - A hero without a ranged weapon still shows the hint, with the picture unchanged.
// - Done destroys the hint's object. The content starts at scale zero.
//
//   { "type": "EquipBowPopup", "fields": { "content": { "ref": "hint-content" },
//     "bowSprite": { "ref": "hint-picture" }, "text": { "ref": "hint-text" } } }

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

class PlayerController;

class EquipBowPopup final : public engine::Component {
public:
    static constexpr float InSeconds = 0.7f;
    static constexpr float StaySeconds = 2.0f;
    static constexpr float OutSeconds = 0.4f;
    static constexpr float MinCoolDown = 1.0f;
    static constexpr float MaxCoolDown = 3.0f;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Image> bowSprite;
    engine::Ref<engine::TextLabel> text;

    void OnStart() override;
    void OnDestroyed() override;

    void ShowNoBowParticle();
    void Done();

    // True while a hint may be shown (idle): false while one plays or cools down.
    bool IsHideNoArrows() const { return isHideNoArrows; }
    int ShownCount() const { return shownCount; }

    FIELDS_FRIEND(EquipBowPopup);

private:
    engine::Sequence seq;
    engine::Tween coolDown;
    bool isHideNoArrows = true;
    int shownCount = 0;
    engine::Ref<PlayerController> playerController;
};
RECORD_FIELDS(EquipBowPopup, content, bowSprite, text);
