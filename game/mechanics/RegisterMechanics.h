#pragma once
// Registration of the location mechanics' content types, so that content files can name them.
// Safe to call more than once.

void RegisterMechanicsTypes();
