#pragma once
// Registration of the blockers room's content types, so that content files can name them. Safe
// to call more than once.

void RegisterBlockerTypes();
