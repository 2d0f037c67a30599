/*
 * Passes on, by reference, the location keys that SceneControllerData supplies.
 */
#include "game/characters/quests/RandomQuestPart.h"

#include "game/foundation/world/SceneController.h"

const NamedKeyList& RandomQuestPart::GetLocationKeys() {
    return SceneControllerData::GetLocationoKeys();
}
