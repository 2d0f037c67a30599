#pragma once
// Registration of the pushing room's content types.

void RegisterPushingTypes();
