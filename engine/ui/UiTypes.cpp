/*
 * Ties UI classes to the strings that content files name them by. These strings are part of the
 * file format: changing one here cuts off files written with the old name, even though everything
 * still compiles.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void RegisterUiTypes() {
    RegisterContentComponent<CanvasGroup>("CanvasGroup");
    RegisterContentComponent<TextLabel>("TextLabel");
    // Labels refer to a font as an asset, so it goes through the asset registration.
    RegisterContentAsset<FontAsset>("FontAsset");
    RegisterContentComponent<Image>("Image");
    RegisterContentComponent<Button>("Button");
    RegisterContentComponent<RectTransform>("RectTransform");
    RegisterContentComponent<ScrollView>("ScrollView");
    RegisterContentComponent<LayoutGroup>("LayoutGroup");
    RegisterContentComponent<SizeFitter>("SizeFitter");
    RegisterContentComponent<ScrollBar>("ScrollBar");
}

} // namespace engine
