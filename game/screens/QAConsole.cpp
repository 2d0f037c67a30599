#include "game/screens/QAConsole.h"

void QAConsole::OnWake() {
    instance = *this;
}

void QAConsole::OnStart() {
    // The console's set-up puts both ad switches on; the spawn-point switch starts off without
    // raising its event.
    IsInterEnabled = true;
    IsRewardedEnabled = true;
}

void QAConsole::OnDestroyed() {
    if (instance.Get() == this) {
        instance = nullptr;
    }
}
