#pragma once
// The developer console's switches that other code reads while the game runs: whether
// interstitial and rewarded ads are shown, and whether the locations' spawn points are drawn.
// They are static so that the ads gateway and the spawn-point markers can use them without the
// console screen. So far only these static members exist; the console screen that sets them
// (arming gesture, panels, commands) comes with the console work.
//
// The switches hold for a run: every run begins with both ad switches on (ResetGameRunState), and
// a console resets them to on when it starts. Nothing is saved.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

class QAConsole final : public engine::Component {
public:
    // The console of the main scene, set when it wakes; null while no console exists (also once
    // the one that woke has been destroyed).
    static QAConsole* Instance() { return instance.Get(); }

    // Interstitial ads are shown. Only read while a console exists (Instance() not null).
    static inline bool IsInterEnabled = true;
    // Rewarded ads are shown. Only read while a console exists (Instance() not null).
    static inline bool IsRewardedEnabled = true;
    // Raised by the console's spawn-point switch (which starts off) with the new value.
    static inline engine::Event<bool> OnSpawnPointVisualChange;

    // Both ad switches on, as at the start of a run.
    static void ResetSwitches();

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<QAConsole> instance;
};
RECORD_NO_FIELDS(QAConsole);
