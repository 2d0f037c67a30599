#include "game/screens/QAConsole.h"

void QAConsole::OnWake() {
    instance = *this;
}

void QAConsole::ResetSwitches() {
    IsInterEnabled = true;
    IsRewardedEnabled = true;
}

void QAConsole::OnStart() {
    // The console's set-up puts both ad switches on; the spawn-point switch starts off without
    // raising its event.
    ResetSwitches();
}

void QAConsole::OnDestroyed() {
    if (instance.Get() == this) {
        instance = nullptr;
    }
}
