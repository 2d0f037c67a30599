#pragma once
// TraideHouse: a trade spot where the hero exchanges one resource for another while standing in
// its area, by its tradeTable (so many in, so many out per step). Trader gang members read only
// its table (the trader state sells their loads by it).
//
//   start   the hero, the transfer service and the catalogue; the sign shows the two icons and
//           amounts; the trader's Initialization(this); the area's events
//   enter   the hero's marker: the counted units back to 0, then MoveResource
//   move    short of one step's price: OnStop(false) and OnNoEnoughMoney, nothing moves. Else
//           OnTradeStart, the held amount of the out-resource noted, and two endless streams in
//           the same step (the paying one first, so each tick pays before it gives)
//   tick    paying stream: short -> OnStop(false), OnNoEnoughMoney; then in any case the tick's
//           amount leaves the hero (icons fly to resourceMovePoint). Giving stream: short ->
//           OnStop(true), OnNoEnoughMoney; then in any case the tick's amount reaches the hero.
//           So the tick that leaves the hero short still delivers what it was paid for, and then
//           both streams stand. Each tick's payment and delivery are one frame's writes of the
//           hero's inventory: the disk never holds one without the other
//   leave   the hero's marker: OnStop(false)
//
// Partial: OnStop's soft-income report (a money out-resource, the units given since the hero
// entered) and the all-resource trader come with the location mechanics' income reports; the
// counted units are kept for them (ChangeCounter).
//
//   { "type": "TraideHouse", "fields": { "tradeTable": { "asset": "data/trade/WoodToMoney" },
//     "traderArea": { "ref": "area", "component": "InteractableAreaHelper" },
//     "resourceMovePoint": { "ref": "counter" }, "traider": { "ref": "trader" } } }

#include "engine/content/ContentFolder.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/mechanics/ResourcesCraftTable.h"
// Whole, not declared: every component that holds a reference to the house copies its fields.
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/traders/TraiderController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"

#include <string>

class InteractableObjectMarkerBase;
class MoveResourceController;
class PlayerController;

class TraideHouse : public engine::Component {
public:
    std::string placeFromAnalytics;
    engine::AssetRef<ResourcesCraftTable> tradeTable;
    engine::Ref<InteractableAreaHelper> traderArea;
    engine::Ref<engine::Transform> resourceMovePoint;
    engine::Ref<TraiderController> traider;
    engine::Ref<engine::SpriteView> inResourceImage;
    engine::Ref<engine::SpriteView> outResourceImage;
    engine::Ref<engine::TextLabel> inResourceText;
    engine::Ref<engine::TextLabel> outResourceText;

    engine::Event<> OnTradeStart;
    engine::Event<> OnNoEnoughMoney;

    const ResourcesCraftTable* TradeTable() const { return tradeTable.get(); }

    void OnStart() override { Initialization(); }
    void OnDestroyed() override;
    void Initialization();

    virtual void MoveResource();
    void OnStop(bool isOutOfRes);
    void InvokeOnTradeStart() { OnTradeStart.Raise(); }
    void InvokeOnNoEnoughMoney() { OnNoEnoughMoney.Raise(); }

    bool IsTrading() const;
    int ChangeCounter() const { return changeCounter; }
    int PlayerAmountBeforeTrade() const { return playerAmountBeforeTrade; }

    FIELDS_FRIEND(TraideHouse);

private:
    void AreaObjectAdd(InteractableObjectMarkerBase& marker);
    void AreaObjectRemove(InteractableObjectMarkerBase& marker);
    bool HeroCanPay() const;
    // Icons fly for a type the catalogue has (money may have no entry: it moves without icons).
    bool CanFly(int type) const;
    void InTick(int type, int count);
    void OutTick(int type, int count);

    engine::Ref<PlayerController> player;
    engine::Ref<MoveResourceController> moveResourceController;
    engine::RoutineHandle controllerMoveInResourceRoutine;
    engine::RoutineHandle controllerMoveOutResourceRoutine;
    engine::Ref<InteractableAreaHelper> areaSubscribed;
    engine::EventToken addToken = 0;
    engine::EventToken removeToken = 0;
    int changeCounter = 0;
    int playerAmountBeforeTrade = 0;
};
RECORD_FIELDS(TraideHouse, placeFromAnalytics, tradeTable, traderArea, resourceMovePoint, traider,
              inResourceImage, outResourceImage, inResourceText, outResourceText);
