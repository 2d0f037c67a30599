#pragma once
// Makes the audio components and assets known to content files: the engine's audio stand-ins
// and the foundation's sound service, players, faders and triggers. Safe to call more than once.
void RegisterAudioTypes();
