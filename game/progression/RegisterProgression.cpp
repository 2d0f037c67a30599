// Registration of the progression folder's content types.

#include "game/progression/RegisterProgression.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/render/ParticleEmitter.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/player/combat/BulletBase.h"
#include "game/progression/perks/ModifierButtons.h"
#include "game/player/combat/Damagable.h"
#include "game/player/emotions/PlayerEmotions.h"
#include "game/progression/levels/LevelUpWorldText.h"
#include "game/progression/levels/PlayerLevelController.h"
#include "game/progression/levels/PlayerLevelData.h"
#include "game/progression/levels/PlayerLevelUIController.h"
#include "game/progression/levels/XpAdder.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersExtraUI.h"
#include "game/progression/perks/ModifiersHelpData.h"
#include "game/progression/perks/ModifiersUI.h"
#include "game/progression/perks/ModifiersUpgradesData.h"
#include "game/progression/perks/ModifiersVerticalUI.h"
#include "game/progression/perks/PerksChanger.h"
#include "game/progression/statue/Statue.h"
#include "game/progression/statue/StatueDisplays.h"
#include "game/progression/weapons/AllWeaponData.h"
#include "game/progression/weapons/WeaponModels.h"
#include "game/progression/weapons/WeaponStats.h"
#include "game/progression/weapons/WeaponUnlockTriggers.h"
#include "game/progression/workbenches/RegisterWorkbenches.h"

// The string is the name content files write as an object's "type", so it is a data format of its
// own: renaming a class must leave the string alone, or the content that names it must change too.
// A new content type of this folder needs its own line here.
void RegisterProgressionTypes() {
    engine::RegisterContentComponent<Modifiers>("Modifiers");
    engine::RegisterContentComponent<PerksChanger>("PerksChanger");
    engine::RegisterContentComponent<ModifierButton>("ModifierButton");
    engine::RegisterContentComponent<ModifiersRerollButton>("ModifiersRerollButton");
    engine::RegisterContentComponent<ModifiersUI>("ModifiersUI");
    engine::RegisterContentComponent<ModifiersExtraUI>("ModifiersExtraUI");
    engine::RegisterContentComponent<ModifiersVerticalSelector>("ModifiersVerticalSelector");
    engine::RegisterContentComponent<ModifiersVerticalUI>("ModifiersVerticalUI");
    // Assets are data that components point to, not parts of a scene object: Modifiers, for
    // example, reaches a ModifiersUpgradesData through its `upgrades` field. The choice between
    // the two calls follows from what the class is.
    engine::RegisterContentAsset<ModifiersHelpData>("ModifiersHelpData");
    engine::RegisterContentAsset<ModifiersUpgradesData>("ModifiersUpgradesData");
    // The strings carry the classes' own spelling, so content must write "Mellee" with the double
    // l.
    engine::RegisterContentAsset<MelleeWeaponStats>("MelleeWeaponStats");
    engine::RegisterContentAsset<RangeWeaponStats>("RangeWeaponStats");
    engine::RegisterContentAsset<AllWeaponData>("AllWeaponData");
    // The base name does not stand in for the melee and ranged models; content that needs one of
    // those names it directly, so all three are registered.
    engine::RegisterContentComponent<WeaponModelBase>("WeaponModelBase");
    engine::RegisterContentComponent<MelleeWeaponModel>("MelleeWeaponModel");
    engine::RegisterContentComponent<RangeWeaponModel>("RangeWeaponModel");
    engine::RegisterContentComponent<MelleeWeaponHandPoint>("MelleeWeaponHandPoint");
    engine::RegisterContentComponent<RangeWeaponHandPoint>("RangeWeaponHandPoint");
    engine::RegisterContentComponent<AddWeaponTrigger>("AddWeaponTrigger");
    engine::RegisterContentComponent<RangeWeaponOpener>("RangeWeaponOpener");
    engine::RegisterContentComponent<OpenRangeWeaponTrigger>("OpenRangeWeaponTrigger");
    engine::RegisterContentComponent<Statue>("Statue");
    engine::RegisterContentComponent<StatueTimer>("StatueTimer");
    engine::RegisterContentComponent<StatueLevelUI>("StatueLevelUI");
    // The workbench types have their own registration function. Calling it from here means that
    // whoever registers progression gets them as well.
    RegisterWorkbenchTypes();
    // PlayerLevelController depends on this asset: without one it logs an error on waking and the
    // hero gains no XP.
    engine::RegisterContentAsset<PlayerLevelData>("PlayerLevelData");
    engine::RegisterContentComponent<PlayerLevelController>("PlayerLevelController");
    engine::RegisterContentComponent<XpAdder>("XpAdder");
    engine::RegisterContentComponent<PlayerLevelUIController>("PlayerLevelUIController");
    // The level-up show clones a template and looks for this component on the clone's object; only
    // then is the text set up.
    engine::RegisterContentComponent<LevelUpWorldText>("LevelUpWorldText");
}
