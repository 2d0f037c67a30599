// Registration of the location mechanics' content types.

#include "game/mechanics/RegisterMechanics.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/mechanics/ResourcesCraftTable.h"
#include "game/mechanics/TradeSpots.h"
// The trade house's references name these types; its content codec needs them whole.
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/characters/traders/TraiderController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/mechanics/TraderInteractableObjectMarker.h"
#include "game/mechanics/turrets/Turrel.h"
#include "game/mechanics/turrets/TurrelShootController.h"
#include "game/player/combat/BulletBase.h"

// Each string is the type name that content files write, such as "TraideHouse", so renaming a
// class must leave its string alone or existing content no longer finds the type.
// ResourcesCraftTable is registered as an asset because it is a DataAsset that other objects refer
// to by path; the other five are registered as components, which content places on objects.
void RegisterMechanicsTypes() {
    engine::RegisterContentComponent<TraderInteractableObjectMarker>(
        "TraderInteractableObjectMarker");
    engine::RegisterContentAsset<ResourcesCraftTable>("ResourcesCraftTable");
    engine::RegisterContentComponent<TraideHouse>("TraideHouse");
    engine::RegisterContentComponent<CraftWorkbench>("CraftWorkbench");
    engine::RegisterContentComponent<Turrel>("Turrel");
    engine::RegisterContentComponent<TurrelShootController>("TurrelShootController");
}
