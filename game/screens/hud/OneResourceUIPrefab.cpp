/*
 * Fills one resource cell with a picture and a formatted count. Both Initialization overloads end
 * in the sprite one, which writes the count through UpdateCount, and CountText does the formatting
 * as a static, so other cells can share it without an instance.
 */
#include "game/screens/hud/OneResourceUIPrefab.h"

#include "game/foundation/startup/Singleton.h"
#include "game/foundation/tools/SimpleTypeExtentions.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <fmt/format.h>

std::string OneResourceUIPrefab::CountText(const std::string& format, int count,
                                           bool isForLongSymbols) {
    const std::string number = isForLongSymbols ? SimpleTypeExtentions::FormatIntToBigNumber(count)
                                                : std::to_string(count);
    try {
        // The argument is already text: "x{0}" with 1500 in the short form gives "x1.5k". A
        // numeric specifier such as "{0:d}" or a second placeholder "{1}" throws, and the bare
        // number is returned.
        return fmt::format(fmt::runtime(format), number);
    } catch (const fmt::format_error&) {
        // Editor data; a bare number beats a broken cell.
        return number;
    }
}

void OneResourceUIPrefab::Initialization(int resourceType, int count, bool isForLongSymbols) {
    // Cells are made at run time, after the catalogue is registered.
    const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
    Initialization(catalogue != nullptr ? catalogue->GetResourceData(resourceType).resourceSprite
                                        : engine::AssetRef<engine::Texture>{},
                   count, isForLongSymbols);
}

void OneResourceUIPrefab::Initialization(engine::AssetRef<engine::Texture> resourseSprite,
                                         int count, bool isForLongSymbols) {
    UpdateCount(count, isForLongSymbols);
    if (engine::Image* icon = resourceImage.Get()) {
        icon->SetSprite(std::move(resourseSprite));
    }
}

void OneResourceUIPrefab::UpdateCount(int count, bool isForLongSymbols) {
    curCount = count;
    // curCount is stored before this check, so CurCount is right even for a cell without a label.
    if (engine::TextLabel* label = countText.Get()) {
        label->SetText(CountText(countTextFormat, count, isForLongSymbols));
    }
}
