#pragma once
// Registration of the world-interaction folder's content types, so that content files can name
// them. Safe to call more than once.

void RegisterInteractionTypes();
