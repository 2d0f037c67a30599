#pragma once
// Registration of the drops room's content types (pick-ups and the floating counter).

void RegisterDropTypes();
