#pragma once
// Registration of the switches room's content types and the operations scenes wire to them.

void RegisterSwitchTypes();
