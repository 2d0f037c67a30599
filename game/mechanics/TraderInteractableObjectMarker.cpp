#include "game/mechanics/TraderInteractableObjectMarker.h"

void TraderInteractableObjectMarker::OnStart() {
    SetInteractabe(true);
    InteractableObjectMarkerBase::OnStart();
}
