/*
 * Init stores the amount and picture before touching any widget, so Amount() and Picture() are
 * right even for a cell with no references set.
 */
#include "game/shop_ads/ResourceItemUI.h"

#include "game/foundation/tools/SimpleTypeExtentions.h"

#include <utility>

void ResourceItemUI::Init(int value, engine::AssetRef<engine::Texture> sprite) {
    amount = value;
    picture = std::move(sprite);
    if (engine::Image* icon = Icon.Get()) {
        // The parameter was moved from above, so both images read the member.
        icon->SetSprite(picture);
    }
    if (engine::Image* mini = MiniIcon.Get()) {
        mini->SetSprite(picture);
    }
    if (engine::TextLabel* text = AmountText.Get()) {
        text->SetText(SimpleTypeExtentions::FormatIntToBigNumber(amount));
    }
}
