// Registration of the player folder's content types.

#include "game/player/RegisterPlayer.h"

#include "engine/content/RegisterContent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStateController.h"

// Ties each string to its component class. Content refers to the component by that string, so keep
// it when renaming a class.
void RegisterPlayerTypes() {
    engine::RegisterContentComponent<PlayerController>("PlayerController");
    engine::RegisterContentComponent<PlayerStateController>("PlayerStateController");
}
