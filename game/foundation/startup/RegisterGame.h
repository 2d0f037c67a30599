#pragma once
// Makes every game type known to content files, subsystem by subsystem, and adds the SDK
// start-up to the run-on-load hooks. Safe to call more than once.
void RegisterGameTypes();
