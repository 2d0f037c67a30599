#pragma once
// Registration of the location puzzles' content types.

void RegisterPuzzleTypes();
