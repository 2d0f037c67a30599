#include "game/foundation/clock/UserTimeTracker.h"

#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "game/foundation/clock/ConnectionChecker.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "sdk/ZellKit.h"

#include <cmath>
#include <exception>

void UserTimeTracker::OnSingletonCreate() {
    if (clockRequested) {
        // Registered again (a second registry, or the same one run twice): the stamp read at
        // the first registration stays, and one clock runs, or it would tick twice as fast.
        if (!clockRoutine.IsRunning() && IsActiveAndEnabled()) {
            StartClock();
        }
        return;
    }
    clockRequested = true;
    if (uniqueId.empty()) {
        engine::Log::Warning("UserTimeTracker '{}' has no unique id: its record is kept under an "
                             "empty key",
                             Name());
    }
    if (!std::isfinite(trackDateTimeDelay) || trackDateTimeDelay <= 0.0f) {
        engine::Log::Warning("UserTimeTracker '{}': tick length {} is not a positive number; "
                             "{} s is used",
                             Name(), trackDateTimeDelay, DefaultTrackDateTimeDelay);
    }
    Load();
    StartClock();
}

void UserTimeTracker::OnEnabled() {
    // Only a clock that was running and was stopped by deactivation; the first enabling comes
    // before registration and finds nothing requested.
    if (clockRequested && !clockRoutine.IsRunning()) {
        StartClock();
    }
}

void UserTimeTracker::StartClock() {
    clockRoutine = StartRoutine(TrackDateTime());
}

void UserTimeTracker::Load() {
    if (!SaveLoadSystem::HasKey(uniqueId)) {
        return;
    }
    saveData = SaveLoadSystem::Load<SaveData>(uniqueId);
    if (!DateTime::IsValidTicks(saveData.DateTimeTicks)) {
        // A date-time cannot hold these ticks; the clock treats the run as a first one rather
        // than inventing a stamp at one end of the calendar.
        engine::Log::Error("stored clock record '{}' holds ticks {} outside the calendar; it is "
                           "read as no record",
                           uniqueId, saveData.DateTimeTicks);
        saveData = SaveData{};
        return;
    }
    previousOnlineDateTime = DateTime::FromTicks(saveData.DateTimeTicks);
    storedStamp = previousOnlineDateTime;
}

void UserTimeTracker::Save() {
    if (currentDateTime < storedStamp) {
        if (!behindReported) {
            behindReported = true;
            engine::Log::Info("clock '{}': the server time is {:.0f} s behind the stored "
                              "stamp; the stamp is kept, so no absence is counted twice",
                              uniqueId, (storedStamp - currentDateTime).TotalSeconds());
        }
        return;
    }
    storedStamp = currentDateTime;
    saveData.DateTimeTicks = currentDateTime.Ticks();
    SaveLoadSystem::Save(uniqueId, saveData);
}

void UserTimeTracker::CloseAbsence() {
    stampHeld = false;
    Save();
}

float UserTimeTracker::EffectiveDelay() const {
    // Zero would stand the clock still while saving every fifth frame, a negative delay would
    // run it backwards: neither is a tick length anyone means.
    if (!std::isfinite(trackDateTimeDelay) || trackDateTimeDelay <= 0.0f) {
        return DefaultTrackDateTimeDelay;
    }
    return trackDateTimeDelay;
}

void UserTimeTracker::InitFromServer() {
    if (ConnectionChecker::CheckInternetConnection()) {
        internetAvailable = true;
    }
    tickCounter = 0;
    // The timestamp is taken as the SDK gives it, all 64 bits: narrowing it to the 32 bits it
    // has today would wrap in 2038.
    currentDateTime = DateTime::FromUnixSeconds(ZellKit::serverTimestamp()).Add(ServerTimeOffset);
    try {
        OnNetworkInited.Raise(internetAvailable);
    } catch (const std::exception& error) {
        // A failing listener must not keep the clock from starting for everyone else.
        engine::Log::Error("a listener of UserTimeTracker.OnNetworkInited failed: {}",
                           error.what());
    }
    timerInited = true;
}

engine::Routine UserTimeTracker::TrackDateTime() {
    if (!timerInited) {
        // First asked in the next frame, then once per frame: the clock starts after every
        // object that woke with the registry has had its wake-up, so listeners that subscribe
        // to OnNetworkInited when they wake hear it even when the SDK is ready already.
        co_await engine::WaitUntil{[] {
            return ZellKit::isInitialized();
        }};
        InitFromServer();
    }
    while (true) {
        const float delay = EffectiveDelay();
        co_await engine::WaitSeconds{delay};
        currentDateTime = currentDateTime.AddSeconds(delay);
        ++tickCounter;
        if (tickCounter == TicksPerSave) {
            tickCounter = 0;
            if (!stampHeld) {
                Save();
            }
        }
    }
}
