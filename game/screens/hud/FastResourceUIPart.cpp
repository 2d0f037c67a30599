/*
 * Keeps one resource row's icon, count text and visibility in step with the counts it is given.
 * Setup and UpdateCount both lead through CheckToShow, which turns the count into Show or Hide,
 * and those two meet in ScaleTo. The two tween members hold the running text shake and row scale,
 * so a later call can end the earlier animation before it starts its own. isShowed flips when a
 * scale starts, not when it ends.
 */
#include "game/screens/hud/FastResourceUIPart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PresentationRandom.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/screens/hud/OneResourceUIPrefab.h"

void FastResourceUIPart::OnDestroyed() {
    shake.Kill();
    scale.Kill();
}

void FastResourceUIPart::Setup(int type, int value) {
    resourceType = type;
    if (const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>()) {
        // Money has no catalogue entry in every location: its row keeps the icon it has.
        if (engine::Image* icon = resourceImage.Get();
            icon != nullptr && catalogue->HasResourceData(type)) {
            icon->SetSprite(catalogue->GetResourceData(type).resourceSprite);
        }
    } else {
        if (RunOnce::First("resource strip: no catalogue")) {
            engine::Log::Warning(
                "resource strip: no resource catalogue; the rows keep their icons");
        }
    }
    UpdateCount(value);
    isCanShow = true;
}

void FastResourceUIPart::UpdateCount(int value) {
    count = value;
    engine::TextLabel* label = countText.Get();
    if (label != nullptr) {
        // The running shake ends where it started; the text's other animations stop.
        shake.Complete();
        // Must follow the Complete above: killed in mid-shake, the text would stay off its place
        // and the next shake would start from there.
        engine::Tweens::KillTarget(label->GetTransform());
        label->SetText(OneResourceUIPrefab::CountText(countTextFormat, value, true));
        engine::ShakeOptions options = engine::Strength(1.0f, 10.0f, 90.0f, true);
        options.source = &engine::PresentationRandom();
        shake = engine::ShakePosition(label->GetTransform(), ShakeSeconds, options);
    }
    CheckToShow(value);
}

void FastResourceUIPart::CheckToShow(int value) {
    if (value <= 0) {
        Hide();
    } else {
        Show();
    }
}

void FastResourceUIPart::Show() {
    // A row already shown stops here, so a count going from 5 to 6 shakes the text without
    // restarting the scale-in.
    if (!isCanShow || isShowed) {
        return;
    }
    isShowed = true;
    ScaleTo(1.0f, true);
}

void FastResourceUIPart::Hide() {
    isShowed = false;
    ScaleTo(0.0f, false);
}

void FastResourceUIPart::ScaleTo(float target, bool show) {
    // Show and Hide share this tween; without the kill, a row hidden while still growing would be
    // pulled towards 1 and 0 at once.
    scale.Kill();
    engine::Ref<FastResourceUIPart> self(*this);
    scale = engine::ScaleTo(GetTransform(), target, ScaleSeconds)
                .SetEase(show ? engine::Ease::OutBack : engine::Ease::InBack)
                .OnUpdate([self] {
                    FastResourceUIPart* row = self.Get();
                    engine::Transform* parent =
                        row != nullptr ? row->GetTransform().Parent() : nullptr;
                    // Rebuilding the layout is limited to frames such as 120 and 130, which spares
                    // the parent a rebuild on each frame of the scale.
                    if (parent != nullptr && engine::GameClock().FrameCount() % 10 == 0) {
                        engine::LayoutGroup::RebuildNow(parent->Object());
                    }
                });
}
