#pragma once
// Registration of the player folder's content types, so that content files can name them. Safe to
// call more than once.

void RegisterPlayerTypes();
