#pragma once
// Registration of the shop and ads content types, so that content files can name them.

void RegisterShopAdsTypes();
