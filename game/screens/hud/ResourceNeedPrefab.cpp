/*
 * Fills a price cell from a resource type and a count; the text and the icon are handled apart, so
 * a cell missing one still shows the other.
 */
#include "game/screens/hud/ResourceNeedPrefab.h"

#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/player/inventory/ResourcesHelpData.h"

void ResourceNeedPrefab::Setup(int type, int value, engine::Color resourceCountColor) {
    resourceType = type;
    count = value;
    if (engine::TextLabel* label = resourceText.Get()) {
        label->SetText(SimpleTypeExtentions::FormatIntToBigNumber(value));
        // Transparent black serves as "no colour given", so the template's text colour survives;
        // opaque black has alpha 1, differs from it and is applied.
        if (!(resourceCountColor == keepColor)) {
            label->SetColor(resourceCountColor);
        }
    }
    if (engine::Image* icon = resourceImage.Get()) {
        // Cells are made at run time, after the catalogue is registered.
        const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
        icon->SetSprite(catalogue != nullptr ? catalogue->GetResourceData(type).resourceSprite
                                             : nullptr);
    }
}
