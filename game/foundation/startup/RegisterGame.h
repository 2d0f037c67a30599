#pragma once
// Makes every game type known to content files, subsystem by subsystem (each subsystem folder has
// one Register...Types()), and adds the SDK start-up to the run-on-load hooks. Safe to call more
// than once.
//
// ResetGameRunState puts back the ads gateway's run state, the developer switches, the
// remote-settings reports, the bundle-download timer and every RunOnce key.
void RegisterGameTypes();

// Puts the game's process-wide state back where a fresh process has it, so that a second run in
// the same process (the runner's tests, a restart in place) behaves as the first did. The runner
// calls it at the start of every run, before anything of the run exists.
void ResetGameRunState();
