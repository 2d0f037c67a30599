/*
 * Plays the banner of a captured region with tweens and three routines, started by one hub event
 * and undone by another. CatchRegion starts Show and Particles side by side; Show types the
 * capture text and then starts Wave, so the letters move once the typing has ended. The routines
 * are static and take a Ref, which Show and Particles resolve again after waiting, because the
 * banner can be gone by then. Show's and Wave's handles let Hide or a repeated CatchRegion cut
 * them short.
 */
#include "game/map_travel/travel/CatchMapRegionUI.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextCharacters.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationData.h"
#include "game/foundation/world/SceneController.h"

namespace {

void SetAlpha(engine::SceneObject& object, float alpha) {
    // An object without a canvas group is left as it is.
    if (engine::CanvasGroup* group = object.Find<engine::CanvasGroup>()) {
        group->SetAlpha(alpha);
    }
}

} // namespace

std::string MapLocationName(int location) {
    // Checked before the static lookups below, which are skipped when no location data is
    // registered.
    if (Singleton::TryGetSingleton<LocationData>() == nullptr) {
        return {};
    }
    const LocationData::LocationSettings settings = LocationData::GetLocationSettings(location);
    LocalizedMessage message = LocalizationHelper::GetLocalizedMessage(settings.locationCode);
    return message.hasLocalization ? message.text : settings.defaultLocationName;
}

void CatchMapRegionUI::OnStart() {
    Hide();
    SetParticles(false);
    engine::Ref<CatchMapRegionUI> self(*this);
    subscriptions.push_back(UIController::OnCatchMapRegion.SubscribeScoped([self] {
        if (CatchMapRegionUI* banner = self.Get()) {
            banner->CatchRegion();
        }
    }));
    subscriptions.push_back(UIController::OnHideMap.SubscribeScoped([self] {
        if (CatchMapRegionUI* banner = self.Get()) {
            banner->Hide();
        }
    }));
}

void CatchMapRegionUI::OnDestroyed() {
    subscriptions.clear();
}

void CatchMapRegionUI::SetParticles(bool on) {
    for (const engine::Ref<engine::ParticleEmitter>& emitter : particles) {
        if (engine::ParticleEmitter* p = emitter.Get()) {
            // Switches the emitter's whole scene object, not just its emission; unset references
            // are passed over.
            p->Object().SetActive(on);
        }
    }
}

void CatchMapRegionUI::Hide() {
    SetAlpha(Object(), 0.0f);
    if (engine::Transform* c = content.Get()) {
        // The grow tween has to end first, or its next step would overwrite the zero scale.
        engine::Tweens::KillTarget(*c);
        c->SetLocalScale(glm::vec3(0.0f));
    }
    StopRoutine(showRoutine);
    StopRoutine(animationRoutine);
    if (engine::TextLabel* text = catchRegionText.Get()) {
        engine::Tweens::KillTarget(*text);
        letters.Reset();
    }
}

void CatchMapRegionUI::CatchRegion() {
    // The event can come again while the banner is open; a second typing or wave on the same label
    // would fight the first.
    StopRoutine(showRoutine);
    StopRoutine(animationRoutine);
    StopRoutine(particlesRoutine);
    if (engine::Transform* c = content.Get()) {
        engine::Tweens::KillTarget(*c);
        engine::ScaleTo(*c, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    }
    SetAlpha(Object(), 1.0f);
    if (engine::TextLabel* name = locNameText.Get()) {
        const auto* scenes = Singleton::TryGetSingleton<SceneController>();
        name->SetText(MapLocationName(scenes != nullptr ? scenes->curLocationKey : 0));
    }
    showRoutine = StartRoutine(Show(engine::Ref<CatchMapRegionUI>(*this)));
    particlesRoutine = StartRoutine(Particles(engine::Ref<CatchMapRegionUI>(*this)));
}

engine::Routine CatchMapRegionUI::Show(engine::Ref<CatchMapRegionUI> self) {
    engine::TextLabel* text = self ? self->catchRegionText.Get() : nullptr;
    if (text == nullptr) {
        co_return;
    }
    // Read before the label is emptied, because the label holds the sole copy of the text. Rich
    // text is switched on while the label is empty, then the text goes back in for TypeText to
    // work on.
    const std::string written = text->Text();
    text->SetText("");
    text->SetRichText(true);
    text->SetText(written);
    co_await engine::TypeText(*text, 1.0f);
    if (CatchMapRegionUI* banner = self.Get()) {
        // Stored on the banner so that Hide can stop the wave and IsWaveRunning can report it.
        banner->animationRoutine = banner->StartRoutine(Wave(self));
    }
}

engine::Routine CatchMapRegionUI::Wave(engine::Ref<CatchMapRegionUI> self) {
    engine::TextLabel* text = self ? self->catchRegionText.Get() : nullptr;
    if (text == nullptr) {
        co_return;
    }
    const engine::Ease back =
        engine::EaseByName(self->textAnimationEase).value_or(engine::Ease::OutQuad);
    self->letters = engine::TextCharacters(*text);
    engine::TextCharacters letters = self->letters; // shares the looks
    const std::size_t count = letters.Count();
    engine::Tween last;
    for (std::size_t i = 0; i < count; ++i) {
        // One sequence a letter, 0.6 s long, started 0.07 s apart, so neighbours overlap. With 10
        // letters the last starts at 9 * 0.07 = 0.63 s and is back at 1.23 s.
        engine::Sequence wave = engine::Tweens::NewSequence();
        wave.Append(letters.OffsetTo(i, {0.0f, WaveRise, 0.0f}, WaveHalf));
        wave.Append(letters.OffsetTo(i, glm::vec3(0.0f), WaveHalf).SetEase(back));
        // Tied to the label, so that killing the label's tweens in Hide ends the letters'
        // sequences too.
        wave.SetTarget(*text);
        last = wave;
        if (i + 1 < count) {
            co_await engine::WaitSeconds{WaveStep};
        }
    }
    // Equal lengths mean the sequence started last also ends last, so this one wait covers the
    // whole wave. Without letters there is no tween to wait for.
    if (last) {
        co_await last;
    }
}

engine::Routine CatchMapRegionUI::Particles(engine::Ref<CatchMapRegionUI> self) {
    if (!self) {
        co_return;
    }
    const std::size_t count = self->particles.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (CatchMapRegionUI* banner = self.Get()) {
            if (engine::ParticleEmitter* p = banner->particles[i].Get()) {
                p->Object().SetActive(true);
            }
        }
        // No pause follows the last emitter: three emitters start at 0, 0.1 and 0.2 s and go off
        // at 2.2 s.
        if (i + 1 < count) {
            co_await engine::WaitSeconds{0.1};
        }
    }
    co_await engine::WaitSeconds{2.0};
    if (CatchMapRegionUI* banner = self.Get()) {
        banner->SetParticles(false);
    }
}
