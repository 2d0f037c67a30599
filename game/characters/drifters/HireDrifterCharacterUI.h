#pragma once
// HireDrifterCharacterUI: the one screen-space hire panel of the main scene. Every hire spot
// opens it through UIController (OnHireDrifterAreaEnter with the price, the world anchor the
// panel follows and the buy action) and closes it (OnHireDrifterAreaExit).
//
// Opening rebuilds the price cells from the cell template and decides once whether the hero can
// pay: cells in white and the buy button on when the hero holds the whole price, cells in
// noResourceColor and the button off otherwise. Gaining resources while the panel is open changes
// nothing until the hero enters again. While open, the panel is placed every frame at the
// anchor's screen point through the main camera, until the anchor is destroyed.
//
// Fades: showing fades the content in over 0.5 s and makes it interactable (and blocking touches)
// when the fade ends; hiding makes it non-interactable at once and fades it out over 0.5 s. A map
// teleport hides it at once, and for the next 0.5 s (real time) nothing shows it; a location load
// hides it.
//
//   { "type": "HireDrifterCharacterUI", "fields": { "content": { "ref": "group" },
//     "resourceNeedPrefab": { "ref": "cell" }, "resourceNeedPrefabParrent": { "ref": "cells" },
//     "buyButton": { "ref": "buy" }, "noResourceColor": { "r": 1, "g": 0.3, "b": 0.3, "a": 1 } } }

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/hud/ResourceNeedPrefab.h"

#include <functional>
#include <vector>

class PlayerController;
class SceneController;

class HireDrifterCharacterUI final : public engine::Component {
public:
    using ResourceTable = engine::OrderedMap<int, int>;

    static constexpr float fadeSeconds = 0.5f;
    static constexpr float mapTeleportSeconds = 0.5f;
    static constexpr engine::Color affordableColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Editor data.
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<ResourceNeedPrefab> resourceNeedPrefab;
    engine::Ref<engine::Transform> resourceNeedPrefabParrent;
    engine::Ref<engine::Button> buyButton;
    engine::Color noResourceColor{1.0f, 0.3f, 0.3f, 1.0f};

    // Subscribes to the button, the hub's hire and map-teleport events and the location load;
    // then hides.
    void OnStart() override;
    void OnDestroyed() override;

    // What a hire spot's area enter asks for.
    void Open(const ResourceTable& cost, engine::Transform& anchor, std::function<void()> onBuy);
    void Show();
    void Hide();
    // A map teleport: hidden at once, and not shown for mapTeleportSeconds.
    void ForceHide();

    bool IsMapTeleporting() const { return mapTeleporting; }
    const ResourceTable& Cost() const { return cost; }
    engine::Transform* UiPosition() const { return uiPosition.Get(); }
    // The cells made by the last opening, in price order.
    std::vector<ResourceNeedPrefab*> Cells() const;

    FIELDS_FRIEND(HireDrifterCharacterUI);

private:
    void RebuildCells(bool affordable);
    void StopPositioning();
    void PlaceAtAnchor();
    engine::Routine PositionRoutine();
    void Fade(float to);

    engine::Ref<engine::Transform> uiPosition;
    ResourceTable cost;
    std::function<void()> onBuyAction;
    bool mapTeleporting = false;
    engine::Ref<PlayerController> playerController;
    engine::Ref<SceneController> sceneController;
    engine::RoutineHandle positionRoutine;
    engine::Tween fade;
    engine::Tween teleportCall;
    std::vector<engine::Ref<ResourceNeedPrefab>> cells;
    engine::EventToken buyToken = 0;
    engine::EventToken enterToken = 0;
    engine::EventToken exitToken = 0;
    engine::EventToken teleportToken = 0;
    engine::EventToken loadToken = 0;
};
RECORD_FIELDS(HireDrifterCharacterUI, content, resourceNeedPrefab, resourceNeedPrefabParrent,
              buyButton, noResourceColor);
