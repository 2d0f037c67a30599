/*
 * Fills three text labels from localised codes and the last kill count it was given, and shows or
 * hides the whole block through the alpha of a canvas group on the same object. The count is
 * stored before the texts are built, so a language change can rebuild them without being told the
 * count again.
 */
#include "game/map_travel/tiles/MapLocationInfo.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/localisation/Localization.h"

namespace {

std::string Text(const std::string& code) {
    return LocalizationHelper::GetLocalizedMessage(code).text;
}

void SetAlpha(engine::SceneObject& object, float alpha) {
    if (engine::CanvasGroup* group = object.Find<engine::CanvasGroup>()) {
        group->SetAlpha(alpha);
    }
}

} // namespace

void MapLocationInfo::OnStart() {
    // Keeps a repeated start from adding a second language handler.
    if (!subscribed) {
        subscribed = true;
        LocalizationHelper::OnChangeLanguage.Subscribe(*this, [this] { SetupText(); });
    }
}

void MapLocationInfo::SetupInfo(int count) {
    SetAlpha(Object(), 1.0f);
    killedBossCount = count;
    SetupText();
}

void MapLocationInfo::SetupText() {
    if (engine::TextLabel* name = locationNameText.Get()) {
        name->SetText(Text(loc_code));
    }
    const std::string leader = Text(LeaderCode);
    engine::TextLabel* eliminate = eliminateText.Get();
    if (killedBossCount > 4) {
        if (engine::TextLabel* line = leaderText.Get()) {
            line->SetText(leader + ": " + Text(YouCode));
        }
        if (eliminate != nullptr) {
            eliminate->Object().SetActive(false);
        }
        return;
    }
    if (engine::TextLabel* line = leaderText.Get()) {
        line->SetText(leader + ": " + Text(mainBoss_code));
    }
    if (eliminate != nullptr) {
        // Undoes the switch-off in the branch above, so the line returns if a lower count follows
        // a 5.
        eliminate->Object().SetActive(true);
        eliminate->SetText(Text(EliminateCode) + ": " + std::to_string(killedBossCount) + "/5");
    }
}

void MapLocationInfo::Hide() {
    SetAlpha(Object(), 0.0f);
}
