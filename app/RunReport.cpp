/*
 * Takes a snapshot of the running game, turns it into JSON text and puts that text into a file.
 * CollectGameState fills a RunSummary from singletons and scene objects, and a part whose source
 * is absent stays unset or empty. ReportJson is handed nothing but that summary, so what it prints
 * has to be collected beforehand. WriteReport knows nothing of the contents: it writes a temporary
 * file and renames it over the target, so a reader sees either the old report or the whole new
 * one.
 */
#include "app/RunReport.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/serial/JsonCore.h"
#include "game/characters/cloth/PlayerClothController.h"
#include "game/characters/cloth/PlayerClothInventoryData.h"
#include "game/characters/pet/PetController.h"
#include "game/characters/pet/PetData.h"
#include "game/characters/pet/PetStateController.h"
#include "game/characters/quests/assets/CollectQuestData.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/foundation/sensing/StateData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/LocationController.h"
#include "game/foundation/world/SceneController.h"
#include "game/interaction/blockers/BridgeUpgrade.h"
#include "game/interaction/mechanisms/Generator.h"
#include "game/interaction/puzzles/TNTController.h"
#include "game/interaction/switches/PressurePlateController.h"
#include "game/interaction/switches/SwithController.h"
#include "game/interaction/trash/WaterTrashCan.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/records/RegionDataController.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <typeinfo>

namespace drifters {

namespace {

using engine::Json;

// Positions as a person reads them: a float widened to double prints as 0.30000001192092896.
double Rounded(double value, double scale) {
    // The scale sets the number of decimals kept: with 1e4, 0.30000001192092896 becomes 3000 after
    // rounding and 0.3 after the division.
    return std::round(value * scale) / scale;
}

// Tells "not collected" from "nothing there": a value that was not collected has no key, while an
// empty one is null. For example, a hero without a PlayerStateController has no state key, and one
// whose controller runs no state has a null state.
Json HeroJson(const HeroReport& hero) {
    Json out = Json::object();
    out["position"] = Json::array({Rounded(hero.position.x, 1e4), Rounded(hero.position.y, 1e4),
                                   Rounded(hero.position.z, 1e4)});
    if (hero.hp) {
        out["hp"] = Rounded(*hero.hp, 1e4);
    }
    if (hero.state) {
        out["state"] = hero.state->empty() ? Json(nullptr) : Json(*hero.state);
    }
    AddHeroProgressJson(hero, out);
    // The ranged fight.
    if (hero.weapons) {
        // Once the weapons were collected both slots are written, with null for an empty one.
        auto id = [](const std::optional<std::string>& weapon) {
            return weapon ? Json(*weapon) : Json(nullptr);
        };
        out["weapons"] =
            Json{{"melee", id(hero.weapons->melee)}, {"ranged", id(hero.weapons->ranged)}};
    }
    if (hero.ammo) {
        out["ammo"] = *hero.ammo;
    }
    if (hero.weapon) {
        // CollectWeapons stores an empty string when no weapon is selected.
        out["weapon"] = hero.weapon->empty() ? Json(nullptr) : Json(*hero.weapon);
    }
    return out;
}

Json Vector(glm::vec3 v) {
    return Json::array({Rounded(v.x, 1e4), Rounded(v.y, 1e4), Rounded(v.z, 1e4)});
}

// Unlike HeroJson this writes each key in any case, so a missing virtual camera or state shows as
// null.
Json CameraJson(const CameraReport& camera) {
    Json out = Json::object();
    out["position"] = Vector(camera.position);
    out["rotation"] = Vector(camera.rotation);
    out["virtualCamera"] = camera.virtualCamera ? Json(*camera.virtualCamera) : Json(nullptr);
    out["blending"] = camera.blending;
    out["state"] = camera.state ? Json(*camera.state) : Json(nullptr);
    return out;
}

// Gives an empty text for None, which PetJson prints as null.
const char* PetStateName(PetStateBase::PetStateKey key) {
    switch (key) {
    case PetStateBase::PetStateKey::Idle:
        return "Idle";
    case PetStateBase::PetStateKey::RunToPlayer:
        return "RunToPlayer";
    case PetStateBase::PetStateKey::RunFromPlayer:
        return "RunFromPlayer";
    case PetStateBase::PetStateKey::None:
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return "";
}

// Leaves summary.pet unset when there is no pet data or no pet is spawned, and the report then
// says null. The owned pets are part of the same object, so they are listed only while a pet is
// out.
void CollectPet(RunSummary& summary) {
    const PetData* pets = Singleton::TryGetSingleton<PetData>();
    const PetController* pet = pets != nullptr ? pets->GetSpawnedPet() : nullptr;
    if (pet == nullptr) {
        return;
    }
    PetReport report;
    report.kind = static_cast<int>(pets->SpawnedPetType());
    report.position = pet->Position();
    // Without a state controller the state stays empty and prints as null, just as for None.
    if (const PetStateController* states = pet->States()) {
        report.state = PetStateName(states->CurStateKey());
    }
    for (PetType owned : pets->PlayerPets()) {
        report.owned.push_back(static_cast<int>(owned));
    }
    summary.pet = std::move(report);
}

Json PetJson(const PetReport& pet) {
    Json out = Json::object();
    out["kind"] = pet.kind;
    out["position"] = Vector(pet.position);
    out["state"] = pet.state.empty() ? Json(nullptr) : Json(pet.state);
    out["owned"] = pet.owned;
    return out;
}

void CollectCloth(RunSummary& summary) {
    const auto* player = Singleton::TryGetSingleton<PlayerController>();
    const PlayerClothController* cloth = player != nullptr ? player->ClothController() : nullptr;
    if (cloth == nullptr) {
        return;
    }
    ClothReport report;
    const SavedPlayerClothData& worn = cloth->Data();
    // The index is the slot: 0 hat, 1 top outfit, 2 pants, 3 boots. ClothJson reads the array by
    // the same numbers, so change both together.
    report.worn[0] = static_cast<int>(worn.hatType);
    report.worn[1] = static_cast<int>(worn.topOutfitType);
    report.worn[2] = static_cast<int>(worn.pantsType);
    report.worn[3] = static_cast<int>(worn.bootsType);
    // Without the inventory data the worn clothes are still reported, with an empty owned list.
    if (const PlayerClothInventoryData* owned = cloth->playerClothInventoryData.get()) {
        for (const PlayerClothRow& row : owned->GetAllCollectedPlayerCloth()) {
            // One row is one skin with the slots owned of it, all turned into plain numbers for
            // the report.
            std::vector<int> slots;
            for (ClothType slot : row.value) {
                slots.push_back(static_cast<int>(slot));
            }
            report.owned.emplace_back(static_cast<int>(row.key), std::move(slots));
        }
    }
    summary.cloth = std::move(report);
}

// Writes the owned clothes as a list of objects, so the skin stays a number: skin 2 with slots 0
// and 3 becomes an entry with "skin" 2 and "slots" [0, 3].
Json ClothJson(const ClothReport& cloth) {
    Json owned = Json::array();
    for (const auto& [skin, slots] : cloth.owned) {
        owned.push_back(Json{{"skin", skin}, {"slots", slots}});
    }
    return Json{{"worn", Json{{"hat", cloth.worn[0]},
                              {"topOutfit", cloth.worn[1]},
                              {"pants", cloth.worn[2]},
                              {"boots", cloth.worn[3]}}},
                {"owned", std::move(owned)}};
}

void CollectCamera(RunSummary& summary) {
    auto* service = Singleton::TryGetSingleton<CameraController>();
    // The main view is the fallback for a scene without a CameraController. When the service
    // exists but has no camera, there is no fallback and the camera stays unset.
    const engine::CameraView* view =
        service != nullptr ? service->MainCamera() : engine::CameraView::Main();
    if (view == nullptr) {
        return;
    }
    CameraReport camera;
    camera.position = view->Position();
    camera.rotation = engine::QuatToEuler(view->Rotation());
    // A view without a brain still reports its position and rotation; virtualCamera and blending
    // then keep the defaults of CameraReport.
    if (const auto* brain = view->Object().Find<engine::CameraBrain>()) {
        if (const engine::VirtualCamera* shown = brain->ActiveCamera()) {
            camera.virtualCamera = shown->Object().Name();
        }
        camera.blending = brain->IsBlending();
    }
    // None counts as no state, so it prints as null and not as a name.
    if (service != nullptr && service->CurStateKey() != CameraStates::None) {
        camera.state = std::string(CameraStateBase::NameOf(service->CurStateKey()));
    }
    summary.camera = camera;
}

// The ranged fight: the hero's weapons and the ammunition of its ranged one.
void CollectWeapons(const PlayerController& player, HeroReport& hero) {
    const CharactersWeaponController* weapons = player.PlayerWeaponController();
    // Leaves weapons, weapon and ammo all unset, so HeroJson writes none of the three keys.
    if (weapons == nullptr) {
        return;
    }
    HeroReport::Weapons held;
    if (const MelleeWeaponStats* melee = weapons->CurMelleeWeapon()) {
        held.melee = melee->WeaponUniqueIdentificator();
    }
    const RangeWeaponStats* ranged = weapons->CurRangeWeapon();
    if (ranged != nullptr) {
        held.ranged = ranged->WeaponUniqueIdentificator();
    }
    hero.weapons = held;
    const WeaponStatsBase* selected = weapons->CurSelectedWeaponStats();
    // Set even when nothing is selected: the empty string makes HeroJson write null where an unset
    // value would drop the key.
    hero.weapon = selected != nullptr ? selected->WeaponUniqueIdentificator() : std::string();
    // Ammunition is an inventory resource whose type comes from the ranged weapon, so without such
    // a weapon there is no type to look up and ammo stays unset.
    if (const InventoryDataHolder* inventory = player.Inventory(); inventory && ranged) {
        hero.ammo = inventory->GetResource(ranged->BulletType());
    }
}

void CollectQuests(RunSummary& summary) {
    auto* registry = Singleton::TryGetSingleton<QuestController>();
    if (registry == nullptr) {
        return;
    }
    for (const QuestBaseData* quest : registry->HeldQuests()) {
        QuestReport held;
        held.id = quest->questIdentificator;
        // Other kinds of quest are listed too, with nothing brought, which prints as an empty
        // object.
        if (const auto* collect = dynamic_cast<const CollectQuestData*>(quest)) {
            for (const auto& [type, amount] : collect->AddedResources()) {
                held.brought.emplace_back(type, amount);
            }
        }
        summary.quests.push_back(std::move(held));
    }
}

// Draws on two independent singletons: the stored records give the list of regions, the attack
// controller gives the attack under way. Either may be absent without affecting the other.
void CollectRegions(RunSummary& summary) {
    if (auto* records = Singleton::TryGetSingleton<RegionDataController>()) {
        for (const auto& record : records->GetAllRegions().regionDataList) {
            RegionReport region;
            region.location = record.location;
            region.type = record.type;
            region.isPlayerRegion = record.isPlayerRegion;
            for (const auto& [type, count] : record.resourceData.GetAllResources()) {
                region.stock.emplace_back(type, count);
            }
            summary.regions.push_back(std::move(region));
        }
    }
    if (const auto* attacks = Singleton::TryGetSingleton<RegionAttackController>()) {
        // With no attack running, regionAttack stays unset and prints as null.
        if (attacks->IsAttacking()) {
            summary.regionAttack =
                std::make_pair(attacks->CurAttackRegion.second, attacks->CurAttackRegion.first);
        }
    }
}

void CollectPuzzles(RunSummary& summary) {
    // Inactive ones too: a bridge's tile may have been switched off with it.
    for (const BridgeUpgrade* bridge : engine::FindAllOfType<BridgeUpgrade>(true)) {
        // The braces fill the report structs by position, so the values must follow the order of
        // the fields. Two swapped numbers or flags would still compile and end up under the wrong
        // keys.
        summary.bridges.push_back({bridge->uniqueIdentificator, bridge->CurrentUpgradeLevel(),
                                   bridge->LevelCount(), bridge->IsUnlocked()});
    }
    for (const Generator* generator : engine::FindAllOfType<Generator>(true)) {
        summary.generators.push_back(
            {generator->uniqueIdentificator, generator->IsActivated(), generator->IsRunning()});
    }
    for (const SwithController* lever : engine::FindAllOfType<SwithController>(true)) {
        // The live position and the saved one are reported side by side, so a lever that moved
        // without being saved shows up. The plates below do the same.
        summary.levers.push_back(
            {lever->uniqueIdentificator, lever->IsEnabled(), lever->Data().isEnabled});
    }
    for (const PressurePlateController* plate :
         engine::FindAllOfType<PressurePlateController>(true)) {
        summary.plates.push_back({plate->uniqueIdentificator, plate->IsEnabled(),
                                  plate->CurrentWeight(), plate->targetWeight,
                                  plate->Data().isOpened});
    }
    // Taken from the controller's own list for this run, not from a search of the scene as with
    // the other puzzles.
    for (const TNTController::RunEntry& charge : TNTController::ChargesThisRun()) {
        summary.charges.push_back({charge.id, charge.exploded});
    }
    for (const WaterTrashCan* spot : engine::FindAllOfType<WaterTrashCan>(true)) {
        // Fishing spots go by the name of their scene object, where the other puzzles use an
        // identifier.
        summary.fishingSpots.push_back({spot->Object().Name(), spot->damageCounter,
                                        spot->proggressBarUseCount, spot->HitPointsLeft(),
                                        spot->isProgressBarShowed, spot->Catches()});
    }
}

} // namespace

// Reads the game as it stands at the call, so the scenes and singletons must still exist. Lists
// such as quests, regions and bridges are appended to, so pass a summary that has not been filled
// before; a second call would list them twice. The hero comes last because a missing hero ends the
// function early.
void CollectGameState(RunSummary& summary) {
    CollectCamera(summary);
    CollectReach(summary);
    CollectQuests(summary);
    CollectPet(summary);
    CollectCloth(summary);
    CollectRegions(summary);
    summary.bosses = CollectBosses();
    CollectVehicles(summary);
    summary.hud = CollectHud();
    summary.shots = BulletBase::ShotsThisRun();
    summary.map = CollectMap();
    CollectPuzzles(summary);
    if (auto* scenes = Singleton::TryGetSingleton<SceneController>()) {
        // Key 0 counts as no location, so the report says null.
        if (scenes->curLocationKey != 0) {
            summary.location = scenes->curLocationKey;
        }
        if (LocationController* location = scenes->CurLocationController()) {
            for (const auto& [key, tile] : location->AllLocationTiles()) {
                if (location->IsOpenTile(key)) {
                    summary.openTiles.push_back(key);
                }
            }
            // Gives the tiles a fixed order whatever order the location keeps them in, so two
            // reports can be compared.
            std::sort(summary.openTiles.begin(), summary.openTiles.end());
        }
    }
    auto* player = Singleton::TryGetSingleton<PlayerController>();
    // What follows needs the hero. Without one the report has a null hero and an empty inventory,
    // while the parts collected above stay.
    if (player == nullptr) {
        return;
    }
    HeroReport hero;
    hero.position = player->GetPosition();
    if (const auto* hitPoints = player->Object().Find<Damagable>()) {
        hero.hp = hitPoints->CurHPCount();
    }
    if (const auto* states = player->Object().Find<PlayerStateController>()) {
        const StateBase* running = states->CurState();
        // typeid of the dereferenced pointer names the concrete state class and not StateBase.
        // Dereferencing a null pointer there would throw, so a hero with no running state gets the
        // empty string, which HeroJson prints as null.
        hero.state = running != nullptr ? StateData::ClassName(typeid(*running)) : std::string();
    }
    CollectHeroProgress(*player, hero);
    CollectWeapons(*player, hero);
    summary.hero = hero;
    if (const InventoryDataHolder* inventory = player->Inventory()) {
        for (const auto& [type, count] : inventory->GetAllResource()) {
            summary.inventory.emplace_back(type, count);
        }
    }
}

// Writes null for an optional part that is unset, such as pet or camera, so a reader finds the
// same top-level keys in each report and need not test for them.
std::string ReportJson(const RunSummary& summary) {
    Json report = Json::object();
    report["frames"] = summary.frames;
    // Six decimals here against four for positions, so the time of a single frame is not rounded
    // away.
    report["gameTime"] = Rounded(summary.gameSeconds, 1e6);
    report["loadedScenes"] = summary.loadedScenes;
    report["warnings"] = summary.warnings;
    report["errors"] = summary.errors;
    report["location"] = summary.location ? Json(*summary.location) : Json(nullptr);
    report["openTiles"] = summary.openTiles;
    report["hero"] = summary.hero ? HeroJson(*summary.hero) : Json(nullptr);
    report["camera"] = summary.camera ? CameraJson(*summary.camera) : Json(nullptr);
    report["pet"] = summary.pet ? PetJson(*summary.pet) : Json(nullptr);
    report["cloth"] = summary.cloth ? ClothJson(*summary.cloth) : Json(nullptr);
    report["hud"] = HudJson(summary.hud);
    Json inventory = Json::object();
    for (const auto& [type, count] : summary.inventory) {
        // JSON keys are text, so the type number is converted: 10 pieces of type 1 become "1": 10.
        // Should a type occur twice, the later count replaces the earlier one.
        inventory[std::to_string(type)] = count;
    }
    report["inventory"] = std::move(inventory);
    Json quests = Json::array();
    for (const QuestReport& quest : summary.quests) {
        Json brought = Json::object();
        for (const auto& [type, amount] : quest.brought) {
            brought[std::to_string(type)] = amount;
        }
        quests.push_back(Json{{"id", quest.id}, {"brought", std::move(brought)}});
    }
    report["quests"] = std::move(quests);
    Json regions = Json::array();
    for (const RegionReport& region : summary.regions) {
        // Keyed by type number as text, like the inventory.
        Json stock = Json::object();
        for (const auto& [type, count] : region.stock) {
            stock[std::to_string(type)] = count;
        }
        regions.push_back(Json{{"location", region.location},
                               {"type", region.type},
                               {"isPlayerRegion", region.isPlayerRegion},
                               {"stock", std::move(stock)}});
    }
    report["regions"] = std::move(regions);
    report["regionAttack"] = summary.regionAttack ? Json{{"location", summary.regionAttack->first},
                                                         {"type", summary.regionAttack->second}}
                                                  : Json(nullptr);
    report["bosses"] = BossesJson(summary.bosses);
    report["vehicles"] = VehiclesJson(summary);
    report["storeKeysWritten"] = summary.storeKeysWritten;
    AddReachJson(summary, report);
    report["shots"] = summary.shots;
    report["map"] = MapJson(summary.map);
    Json bridges = Json::array();
    for (const BridgeReport& bridge : summary.bridges) {
        // Each inner pair starts with a string, so the JSON library builds an object from the
        // list; a pair starting with anything else would turn the whole entry into an array of
        // arrays.
        bridges.push_back({{"id", bridge.id},
                           {"levelsPaid", bridge.levelsPaid},
                           {"levels", bridge.levels},
                           {"open", bridge.open}});
    }
    Json generators = Json::array();
    for (const GeneratorReport& generator : summary.generators) {
        generators.push_back({{"id", generator.id},
                              {"isActivated", generator.isActivated},
                              {"running", generator.running}});
    }
    Json levers = Json::array();
    for (const LeverReport& lever : summary.levers) {
        levers.push_back({{"id", lever.id}, {"on", lever.on}, {"saved", lever.saved}});
    }
    Json plates = Json::array();
    for (const PlateReport& plate : summary.plates) {
        plates.push_back({{"id", plate.id},
                          {"open", plate.open},
                          {"weight", plate.weight},
                          {"target", plate.target},
                          {"saved", plate.saved}});
    }
    Json charges = Json::array();
    for (const ChargeReport& charge : summary.charges) {
        charges.push_back({{"id", charge.id}, {"exploded", charge.exploded}});
    }
    Json spots = Json::array();
    for (const FishingSpotReport& spot : summary.fishingSpots) {
        spots.push_back({{"name", spot.name},
                         {"bar", spot.bar},
                         {"barUseCount", spot.barUseCount},
                         {"hitPoints", spot.hitPoints},
                         {"barShown", spot.barShown},
                         {"catches", spot.catches}});
    }
    // The lists are moved into the report, so they must not be used after this.
    report["puzzles"] = Json{{"bridges", std::move(bridges)}, {"generators", std::move(generators)},
                             {"levers", std::move(levers)},   {"plates", std::move(plates)},
                             {"charges", std::move(charges)}, {"fishingSpots", std::move(spots)}};
    report["exitCode"] = summary.exitCode;
    report["run"] = summary.runId;
    // Names from content may hold bytes that are not UTF-8; a report must still be written.
    return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// F itself is touched only by the final rename. On each failure an earlier report stays as it was,
// the temporary file is removed if it was made, and problem holds one message; on success problem
// is left alone.
bool WriteReport(const std::filesystem::path& file, const std::string& text, std::string& problem) {
    // A name of its own, made with O_EXCL (mkostemp): a link planted at a guessable name such as
    // "F.partial" is never followed, so the report never lands in the link's target. The rename
    // then replaces F itself, also when F is a link.
    std::string temporary = file.string() + ".partial-XXXXXX";
    // mkostemp replaces the six X in the string itself, so temporary holds the real name from here
    // on. The file lies beside F, which keeps the rename within one folder; a rename across file
    // systems would fail.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = fmt::format("cannot write the report file {}: {}", file.string(),
                              std::generic_category().message(errno));
        return false;
    }
    bool written = true;
    std::size_t done = 0;
    // write may take fewer bytes than asked: if the first call takes 4096 of 10000, the next one
    // starts at byte 4096 and asks for the remaining 5904. An empty text skips the loop and gives
    // an empty file.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal came in before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as a failure as well, since repeating a write that makes no progress could
        // loop forever.
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // mkostemp makes the file 0600; a report is for whoever reads the run, as before.
    written = written && ::fchmod(fd, 0644) == 0;
    // close stands on the left so that it runs even after a failed write; the other way round the
    // descriptor would leak. Its own result counts too, because some file systems report a write
    // error only at this point.
    written = ::close(fd) == 0 && written;
    if (!written) {
        problem = fmt::format("cannot write the report file {}", file.string());
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // The message is built before the unlink below, which could overwrite errno.
        problem = fmt::format("cannot write the report file {}: {}", file.string(),
                              std::generic_category().message(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace drifters
