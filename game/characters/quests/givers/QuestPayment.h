#pragma once
// The payment that the resource-asking givers (the collect giver, the shelter, the shovel giver)
// run when the hero enters their close area: a walk over a snapshot of the hero's resource table,
// starting one paced transfer per type that the quest has a target row for and still lacks, each
// capped at what is still due. Transfers of different types run side by side; each is bound to
// the giver, so a giver that is gone takes nothing more. The caller stops the running ones first
// (a second entry recomputes the amounts from the progress, so nothing is paid twice) and keeps
// the handles to stop them when the hero leaves.
//
// Each paced step removes its amount from the hero and calls `onStep` in the same call, which
// books it on the quest copy (and stores its progress): payer and payee are written in one frame.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

#include <functional>
#include <string>
#include <string_view>

class BlockerInfoUI;

namespace quest_payment {

using Running = engine::OrderedMap<int, engine::RoutineHandle>;

// `brought(type)` is what the quest has of the type so far; `finished()` tells that a step inside
// the call completed the quest, after which nothing more is started.
void Start(MoveResourceController& transfers, InventoryDataHolder& hero,
           const engine::OrderedMap<int, int>& targets, const std::function<int(int)>& brought,
           const MoveResourceController::StepCallback& onStep, engine::Component& giver,
           const std::function<bool()>& finished, Running& running);

void Stop(MoveResourceController* transfers, Running& running);

// What one paid step shows before the caller books it on the quest copy: the unit flying from the
// hero (when it has an inventory) to the giver, the log line ("<kind> '<giver>': takes ..."), and
// the resources-needed bubble's new count. The count is shown before the booking: the booking
// that completes the quest hides the bubble, and a count shown after it would shake the hidden
// bubble open.
void ShowStep(MoveResourceController& transfers, InventoryDataHolder* from,
              engine::Component& giver, BlockerInfoUI* needs, std::string_view kind, int type,
              int amount, int total);

// A giver's whole payment on the hero's entry: stops the transfers that run, then starts one per
// type its quest copy still lacks. `copyOf(giver)` reads the copy at every step, so a giver that
// is gone or released its copy books nothing; `show(giver, type, amount, total)` shows the step
// before the copy books it. Missing wiring (transfer service, hero inventory, copy) is one
// warning and nothing is paid.
template <class Giver, class CopyOf, class Show>
void PayFromHero(Giver& giver, MoveResourceController* transfers, InventoryDataHolder* hero,
                 std::string_view kind, CopyOf copyOf, Show show, const bool& completed,
                 Running& running) {
    Stop(transfers, running);
    auto* copy = copyOf(giver);
    if (hero == nullptr || transfers == nullptr || copy == nullptr) {
        engine::Log::Warning("{} '{}': no transfer service, hero inventory or quest copy; nothing "
                             "is paid",
                             kind, giver.Object().Name());
        return;
    }
    engine::Ref<Giver> self(&giver);
    Start(
        *transfers, *hero, copy->targetResources.GetAllResources(),
        [copy](int type) { return copy->Added(type); },
        [self, copyOf, show](int type, int amount) {
            Giver* payee = self.Get();
            auto* paidInto = payee != nullptr ? copyOf(*payee) : nullptr;
            if (paidInto == nullptr) {
                return;
            }
            show(*payee, type, amount, paidInto->Added(type) + amount);
            paidInto->AddResourse(type, amount);
        },
        giver, [&completed] { return completed; }, running);
}

// Whether the point is in front of the main camera and on screen (false without one): the
// leaving givers wait while it holds.
bool InMainCameraView(const engine::Transform& point);

} // namespace quest_payment
