#pragma once
// Registration of the user-interface components under the names content files use.

namespace engine {

// Makes CanvasGroup, TextLabel, Image, Button, RectTransform and ScrollView usable by name in scene
// and prefab files, and FontAsset in asset files. Safe to call more than once (tests call it per
// case).
void RegisterUiTypes();

} // namespace engine
