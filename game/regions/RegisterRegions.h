#pragma once
// Registration of the regions folder's content types, so that content files can name them. Safe
// to call more than once.

void RegisterRegionTypes();
