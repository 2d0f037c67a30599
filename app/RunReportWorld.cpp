// What a run reached, for the report: the instances of every content component type, the
// interactive objects of the loaded scenes and their state, the live buttons, and the hero's
// level and perks.
//
// Interactive objects are the things a player walks up to or taps through the world: blockers
// (with their cost and what is paid), trash cans, workbenches, the statue, the perk changer,
// location travel triggers, drops waiting to be picked up, and every other interactable marker
// that is not a character (hero, gang members and bosses are reported by the state they are
// in, not here). One entry per object: the first of those kinds found on it, in that order.
// Inactive objects are listed too (an opened blocker switches itself off), marked inactive.

#include "app/RunReport.h"

#include "engine/content/ContentTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationLoadTrigger.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/player/drops/DropPickup.h"
#include "game/player/hero/PlayerController.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/PerksChanger.h"
#include "game/progression/statue/Statue.h"
#include "game/progression/workbenches/WeaponUpgradeWorkbenchBase.h"

#include <cmath>
#include <set>
#include <string>

namespace drifters {

namespace {

// The component of the object that makes it an interactive object, or null.
const engine::Component* InteractiveKind(const engine::SceneObject& o) {
    if (const auto* found = o.Find<BlockerBase>()) {
        return found;
    }
    if (const auto* found = o.Find<TrashCan>()) {
        return found;
    }
    if (const auto* found = o.Find<WeaponUpgradeWorkbenchBase>()) {
        return found;
    }
    if (const auto* found = o.Find<Statue>()) {
        return found;
    }
    if (const auto* found = o.Find<PerksChanger>()) {
        return found;
    }
    if (const auto* found = o.Find<LocationLoadTrigger>()) {
        return found;
    }
    if (const auto* found = o.Find<DropPickupBase>()) {
        return found;
    }
    for (const auto* marker : o.FindAll<InteractableObjectMarkerBase>()) {
        if (dynamic_cast<const CharacterInteractableObjectMarker*>(marker) == nullptr) {
            return marker;
        }
    }
    return nullptr;
}

std::vector<std::pair<int, int>> Rows(const BlockerBase::CostTable& table) {
    std::vector<std::pair<int, int>> rows;
    for (const auto& [type, count] : table) {
        rows.emplace_back(type, count);
    }
    return rows;
}

void CollectWorld(RunSummary& summary) {
    std::set<const engine::SceneObject*> seen;
    for (engine::Transform* transform : engine::FindAllOfType<engine::Transform>(true)) {
        const engine::SceneObject& o = transform->Object();
        const engine::Component* kind = InteractiveKind(o);
        if (kind == nullptr || !seen.insert(&o).second) {
            continue;
        }
        WorldObjectReport entry;
        entry.name = o.Name();
        entry.type = kind->TypeName();
        entry.position = transform->WorldPosition();
        entry.active = o.IsActiveInScene();
        if (const auto* marker = o.Find<InteractableObjectMarkerBase>()) {
            entry.interactable = marker->IsCanInteractable();
        }
        if (const auto* blocker = dynamic_cast<const BlockerBase*>(kind)) {
            entry.open = blocker->IsUnlocked();
            entry.cost = Rows(blocker->OpenCostTable());
            for (const auto& [type, count] : blocker->OpenCostTable()) {
                entry.paid.emplace_back(type, blocker->Paid(type));
            }
        }
        summary.world.push_back(std::move(entry));
    }
    for (const engine::Button* button : engine::FindAllOfType<engine::Button>()) {
        summary.buttons.push_back({button->Object().Name(), button->IsInteractable()});
    }
}

void CollectComponents(RunSummary& summary) {
    const engine::World& world = engine::Engine::Get().GetWorld();
    for (const auto& [name, type] : engine::ContentTypes::ComponentTypes()) {
        summary.components.emplace_back(name, world.WokenCount(*type));
    }
}

} // namespace

void CollectReach(RunSummary& summary) {
    CollectComponents(summary);
    CollectWorld(summary);
}

void CollectHeroProgress(const PlayerController& player, HeroReport& hero) {
    if (const PlayerLevelController* levels = player.LevelController()) {
        if (const PlayerLevelData* data = levels->playerLevelData.get()) {
            hero.level = data->PlayerLevel() + 1;
            hero.xp = data->PlayerXP();
        }
    }
    if (const Modifiers* perks = player.GetModifiers()) {
        for (const auto& [key, modifier] : perks->GetAllModifierByKey()) {
            hero.perks.emplace_back(EnumName(key), modifier->value);
        }
    }
}

namespace {

double Rounded(double value, double scale) {
    return std::round(value * scale) / scale;
}

engine::Json RowsJson(const std::vector<std::pair<int, int>>& rows) {
    engine::Json out = engine::Json::object();
    for (const auto& [type, count] : rows) {
        out[std::to_string(type)] = count;
    }
    return out;
}

} // namespace

void AddReachJson(const RunSummary& summary, engine::Json& report) {
    engine::Json components = engine::Json::object();
    for (const auto& [name, count] : summary.components) {
        components[name] = count;
    }
    report["components"] = std::move(components);
    engine::Json objects = engine::Json::array();
    for (const WorldObjectReport& entry : summary.world) {
        engine::Json item = engine::Json::object();
        item["name"] = entry.name;
        item["type"] = entry.type;
        item["position"] =
            engine::Json::array({Rounded(entry.position.x, 1e4), Rounded(entry.position.y, 1e4),
                                 Rounded(entry.position.z, 1e4)});
        item["active"] = entry.active;
        if (entry.interactable) {
            item["interactable"] = *entry.interactable;
        }
        if (entry.open) {
            item["open"] = *entry.open;
            item["cost"] = RowsJson(entry.cost);
            item["paid"] = RowsJson(entry.paid);
        }
        objects.push_back(std::move(item));
    }
    engine::Json buttons = engine::Json::array();
    for (const ButtonReport& button : summary.buttons) {
        buttons.push_back({{"name", button.name}, {"interactable", button.interactable}});
    }
    report["world"] = {{"objects", std::move(objects)}, {"buttons", std::move(buttons)}};
}

void AddHeroProgressJson(const HeroReport& hero, engine::Json& out) {
    out["level"] = hero.level ? engine::Json(*hero.level) : engine::Json(nullptr);
    out["xp"] = hero.xp ? engine::Json(Rounded(*hero.xp, 1e4)) : engine::Json(nullptr);
    engine::Json perks = engine::Json::object();
    for (const auto& [name, value] : hero.perks) {
        perks[name] = Rounded(value, 1e4);
    }
    out["perks"] = std::move(perks);
}

} // namespace drifters
