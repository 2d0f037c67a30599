#pragma once
// Registration of the characters folder's content types, so that content files can name them.
// Safe to call more than once.

void RegisterCharacterTypes();
