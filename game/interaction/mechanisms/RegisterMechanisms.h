#pragma once
// Registration of the scene mechanisms room: the closed chest, the generator, the powered doors
// and their dressing, the water drain and the rope.

void RegisterMechanismTypes();
