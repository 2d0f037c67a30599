#pragma once
// The server-based clock: the one time that durations spanning several runs (offline income and
// production, shop timers, the statue's stages, region attacks) are measured against.
//
// Once the SDK reports that it is initialised, the clock is set to the SDK's server timestamp
// (Unix seconds of its settings request) plus two hours, and from then on advances by
// trackDateTimeDelay seconds after every trackDateTimeDelay seconds of scaled game time. So it
// stands still while the game is paused, and each run sets it afresh from the server. Every fifth
// tick it saves itself under uniqueId as {"DateTimeTicks": <ticks>}; the stamp saved last in one
// run is PreviousOnlineDateTime in the next, and OfflineTime is the distance from it.
//
// The stamp is where the next run's absence starts, so it only ever moves forward, and only while
// no absence is waiting to be claimed:
//   - A save never writes a stamp earlier than the one stored (a server clock that went back
//     would make the next run count the same hours twice); it keeps the stored one (one info
//     line per run: the demo stand-in SDK starts every run at the same server time).
//   - HoldStamp: an absence was measured and is offered (offline income); until it is taken the
//     periodic saves keep the stored stamp, so a run that ends (or is killed) before the offer is
//     taken leaves the next run the same absence to offer.
//   - CloseAbsence: the offer is taken; the stamp becomes the tracked time at once, written in
//     the same frame as the grant (one flush stores both), and the periodic saves resume.
//
// Each tick is one wait of trackDateTimeDelay seconds of game time begun when the previous tick
// ended, so a tick never covers more than one frame's end: under frames longer than the delay the
// clock gains one delay per frame and falls behind game time, and a wait that ends past its mark
// does not carry the overshoot into the next. The next run's server time puts it right again.
//
// Registered through the registry (OnSingletonCreate). Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/clock/DateTimeTicks.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/foundation/startup/Singleton.h"

#include <cstdint>
#include <string>

class UserTimeTracker final : public engine::Component,
                              public ISingletonObject,
                              public IGetUniqueId {
public:
    // The stored record.
    struct SaveData {
        // The tracked time as date-time ticks.
        std::int64_t DateTimeTicks = 0;
    };

    // The server's time reads as universal time plus this.
    static constexpr TimeSpan ServerTimeOffset = TimeSpan::FromHours(2);
    // The record is saved on every this many ticks.
    static constexpr int TicksPerSave = 5;
    static constexpr float DefaultTrackDateTimeDelay = 1.0f;

    // Editor-set: the save key of the clock's record.
    std::string uniqueId;
    // Editor-set: the tick length in seconds of game time.
    float trackDateTimeDelay = DefaultTrackDateTimeDelay;

    // Raised once per run, when the clock starts, with whether the network was reachable then.
    // Listeners run before TimerInited turns true; CurrentDateTime is already set.
    engine::Event<bool> OnNetworkInited;

    // Registration: reads the previous run's stamp, then starts the clock routine. A second
    // registration of the same component neither reads again nor starts a second clock.
    void OnSingletonCreate() override;
    // Reactivation after the object was deactivated (which stops its routines) resumes ticking
    // from the time reached, without starting again from the server or raising OnNetworkInited.
    void OnEnabled() override;

    // PreviousOnlineDateTime from the stored record when the store has the key; otherwise (and
    // for a record that cannot be read or holds ticks outside the calendar) it stays the minimum
    // date.
    void Load();
    // Stores the ticks of CurrentDateTime under uniqueId (flushed by the save system's rule),
    // unless that would move the stored stamp back: then the stored stamp stays (logged once).
    void Save();
    // The periodic saves keep the stored stamp until CloseAbsence.
    void HoldStamp() { stampHeld = true; }
    // Saves the tracked time now (Save's rule) and lets the periodic saves go on.
    void CloseAbsence();
    bool StampHeld() const { return stampHeld; }
    // The stamp as stored: the previous run's, or this run's last save.
    DateTime StoredStamp() const { return storedStamp; }

    // The tracked time; the minimum date until the clock starts.
    DateTime CurrentDateTime() const { return currentDateTime; }
    // The network was reachable when the clock started (never cleared later in the run).
    bool InternetAvailable() const { return internetAvailable; }
    // The clock has started.
    bool TimerInited() const { return timerInited; }
    // The time saved by the previous run; the minimum date when none was saved.
    DateTime PreviousOnlineDateTime() const { return previousOnlineDateTime; }
    // CurrentDateTime minus PreviousOnlineDateTime. Meaningless before the clock starts; on a
    // first run it spans the whole calendar up to now, which consumers cap.
    TimeSpan OfflineTime() const { return currentDateTime - previousOnlineDateTime; }

    // The tick length actually used: trackDateTimeDelay, or the default when it is not a
    // positive number.
    float EffectiveDelay() const;

    engine::Component& ThisObject() override { return *this; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueId = std::move(identificator);
    }
    const std::string& UniqueIdentificator() const override { return uniqueId; }

private:
    engine::Routine TrackDateTime();
    void StartClock();
    void InitFromServer();

    DateTime currentDateTime;
    DateTime previousOnlineDateTime;
    DateTime storedStamp;
    SaveData saveData;
    bool internetAvailable = false;
    bool timerInited = false;
    bool clockRequested = false;
    bool stampHeld = false;
    bool behindReported = false;
    int tickCounter = 0;
    engine::RoutineHandle clockRoutine;
};
RECORD_FIELDS(UserTimeTracker, uniqueId, trackDateTimeDelay);
RECORD_FIELDS(UserTimeTracker::SaveData, DateTimeTicks);
