/*
 * Passes on the scene controller data's key list without building its own.
 */
#include "game/characters/quests/assets/RandomQuestPart.h"

#include "game/foundation/world/SceneController.h"

const NamedKeyList& RandomQuestPart::GetLocationKeys() {
    return SceneControllerData::GetLocationoKeys();
}
