#pragma once
// EnemyRegionInfo: the enemy-region panel: one figure per defence boss of the region the hero is
// in (gray while it lives, red with a cross once dead) and a counter, shown in its corner; after
// a boss kill it first shows a large celebration version in the middle of the screen (rays,
// particles, the sound "Region_Catched"), then flies back into its corner and asks for the map.
//
// It listens, from its start until it is destroyed, to the hub's OnEnemyRegionEnter (corner
// version), OnEnemyRegionKillDefenceBoss (celebration), OnEnemyRegionUpdate (counter and figure),
// OnEnemyRegionExit and OnHideRegionInfo (hide). It hides when it wakes.
//
// Setup(maxCount, curCount) rebuilds the figures under infoBG (every child but counterBG is
// destroyed; counterBG is put back at scale 1 and position (0, 0)); figure i starts red when
// i < curCount; 0.05 s of real time later infoBG's layout group is rebuilt; the counter shows
// counterTextFormat with (curCount, maxCount). UpdateValues(curCount) turns figure curCount
// (counting from 1) red and shakes the counter; a count outside the figures only changes and
// shakes the counter. A kill (maxCount, curCount) rebuilds the figures for curCount - 1 (0 stays
// 0) and then celebrates: 0.5 s in the new figure turns red, 2 s later the row flies back over
// 1 s and the map-show events are raised (the hub's OnShowMap and the static bus's OnMapShow).
//
//   { "type": "EnemyRegionInfo", "fields": { "content": ..., "winBG": ..., "infoBG": ...,
//     "counterBG": ..., "rayParrent": ..., "regionUICharacterPartPrefab": ..., "counterText": ...,
//     "counterTextFormat": "{0}/{1}", "infoPartWinUiPos": ..., "infoPartWinUiScale": [1.5, 1.5,
//     1], "infoPartInfoUiPos": ..., "infoPartInfoUiScale": [1, 1, 1] } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/regions/panels/RegionPanelEffects.h"
#include "game/regions/panels/RegionUICharacterPart.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class EnemyRegionInfo final : public engine::Component {
public:
    static constexpr float hideSeconds = 0.5f;
    static constexpr float layoutDelay = 0.05f;
    static constexpr float showFadeSeconds = 0.2f;
    static constexpr float cornerWait = 0.3f;
    static constexpr float moveSeconds = 0.5f;
    static constexpr float celebrationSeconds = 2.0f;
    static constexpr float flyBackSeconds = 1.0f;

    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::CanvasGroup> winBG;
    engine::Ref<engine::CanvasGroup> infoBG;
    engine::Ref<engine::CanvasGroup> counterBG;
    engine::Ref<engine::CanvasGroup> rayParrent;
    std::vector<engine::Ref<engine::ParticleEmitter>> onRegionBossKilledParticles;
    engine::Ref<RegionUICharacterPart> regionUICharacterPartPrefab;
    engine::Ref<engine::TextLabel> counterText;
    std::string counterTextFormat = "{0}/{1}";
    engine::Ref<engine::Transform> infoPartWinUiPos;
    glm::vec3 infoPartWinUiScale{1.0f};
    engine::Ref<engine::Transform> infoPartInfoUiPos;
    glm::vec3 infoPartInfoUiScale{1.0f};

    std::vector<engine::Ref<RegionUICharacterPart>> spawnedCharacterPart;
    int maxCount = 0;
    bool isInfoUIShowed = false;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

    void Setup(int bosses, int dead);
    void UpdateValues(int dead);
    void Hide();
    bool IsCelebrating() const { return winUIShowRoutine.IsRunning(); }

    FIELDS_FRIEND(EnemyRegionInfo);

private:
    void OnEnter(int bosses, int dead);
    void OnKill(int bosses, int dead);
    void ShowInfo();
    void PlaceInfo(engine::Transform* at, glm::vec2 pivot);
    static engine::Routine InfoRoutine(engine::Ref<EnemyRegionInfo> self);
    static engine::Routine WinRoutine(engine::Ref<EnemyRegionInfo> self, int dead);

    RayEffect rays;
    engine::RoutineHandle winUIShowRoutine;
    engine::RoutineHandle infoUIShowRoutine;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(EnemyRegionInfo, content, winBG, infoBG, counterBG, rayParrent,
              onRegionBossKilledParticles, regionUICharacterPartPrefab, counterText,
              counterTextFormat, infoPartWinUiPos, infoPartWinUiScale, infoPartInfoUiPos,
              infoPartInfoUiScale);
