/*
 * Shows one resource count and grows or shrinks the row as that count becomes positive or not.
 * Each new count passes from UpdateCount through CheckToHide to Show or Hide, and both end in
 * ScaleTo, which owns the single scale tween. The shown flag changes when an animation starts, so
 * it tells the direction and not whether the row has arrived.
 */
#include "game/regions/panels/RegionResourceVisualizePart.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/LayoutGroup.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/panels/RegionPanelEffects.h"

void RegionResourceVisualizePart::Initialization(int type, int newCount) {
    resourceType = type;
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    engine::Image* icon = resourceImage.Get();
    // Without a catalogue entry for the type the image keeps the sprite it already has.
    if (icon != nullptr && catalogue != nullptr && catalogue->HasResourceData(type)) {
        icon->SetSprite(catalogue->GetResourceData(type).resourceSprite);
    }
    UpdateCount(newCount);
}

void RegionResourceVisualizePart::UpdateCount(int newCount) {
    count = newCount;
    if (engine::TextLabel* text = resourceText.Get()) {
        text->SetText(FormatCount(countTextFormat, newCount));
    }
    CheckToHide(newCount);
}

void RegionResourceVisualizePart::CheckToHide(int value) {
    if (value > 0) {
        Show();
    } else {
        Hide();
    }
}

void RegionResourceVisualizePart::Show() {
    if (!shown) {
        ScaleTo(1.0f, true);
    }
}

void RegionResourceVisualizePart::Hide() {
    // A fresh row has shown false but may still be at full scale, so the flag alone is not enough;
    // Hide does nothing only if the row is also at scale zero with no tween running.
    const bool atRest = !scaleTween.IsActive() && GetTransform().LocalScale() == glm::vec3(0.0f);
    if (shown || !atRest) {
        ScaleTo(0.0f, false);
    }
}

void RegionResourceVisualizePart::FastHide() {
    // The tween has to stop first, or its next step would overwrite the zero scale set below.
    if (scaleTween) {
        scaleTween.Kill();
    }
    shown = false;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void RegionResourceVisualizePart::ScaleTo(float target, bool show) {
    if (scaleTween) {
        scaleTween.Kill();
    }
    shown = show;
    engine::Ref<RegionResourceVisualizePart> self(*this);
    scaleTween = engine::ScaleTo(GetTransform(), target, scaleSeconds)
                     .SetEase(show ? engine::Ease::OutBack : engine::Ease::InBack)
                     .SetTarget(*this)
                     .OnUpdate([self] {
                         // Looked up on each step, since the row may have been destroyed or given
                         // another parent; the rebuild lets the layout follow the changing scale.
                         RegionResourceVisualizePart* row = self.Get();
                         engine::Transform* parent =
                             row != nullptr ? row->GetTransform().Parent() : nullptr;
                         if (parent != nullptr) {
                             engine::LayoutGroup::RebuildOn(parent->Object());
                         }
                     });
}
