#pragma once

// The workbenches room's content types.
void RegisterWorkbenchTypes();
