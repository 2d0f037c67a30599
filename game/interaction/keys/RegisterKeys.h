#pragma once
// Registration of the dungeon keys room's content types (the save repair beside key and ticket
// blockers).

void RegisterKeyTypes();
