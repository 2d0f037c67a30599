#pragma once
// Registration of the world map and travel folder's content types.

void RegisterMapTravelTypes();
