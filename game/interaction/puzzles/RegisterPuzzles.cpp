// Registration of the location puzzles' content types.

#include "game/interaction/puzzles/RegisterPuzzles.h"

#include "engine/content/RegisterContent.h"
// The charge's and the wall's references name these types; their content codecs need them whole.
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/puzzles/DamagableWall.h"
#include "game/interaction/puzzles/TNTController.h"
#include "game/interaction/puzzles/TNTTimeUI.h"

void RegisterPuzzleTypes() {
    engine::RegisterContentComponent<TNTController>("TNTController");
    engine::RegisterContentComponent<DamagableWall>("DamagableWall");
    engine::RegisterContentComponent<TNTTimeUI>("TNTTimeUI");
}
