#pragma once
// Registration of the progression folder's content types, so that content files can name them.
// Safe to call more than once.

void RegisterProgressionTypes();
