#pragma once
// Registration of the vehicles room's content types (the boats, carts, pallet trucks, their move
// components and panels, the docks and the transport registry); called by RegisterMapTravelTypes.

void RegisterVehicleTypes();
