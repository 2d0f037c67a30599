#pragma once
// The vocabulary of cloth: the hero's four slots, rarities, skin families, pet kinds and pet
// skins. Their numbers are what saved records hold: never renumber a member.
//
// A piece of the hero's cloth is the pair (SkinType, ClothType); a pet skin is the pair
// (PetType, PetSkinType). The hero's skins come in blocks: basic skins from 0, boss packs from
// 10000, location packs and sets from 20000, each in steps of 5.

#include <string>
#include <vector>

enum class ClothType : int { Hat = 0, Top_outfit = 1, Pants = 2, Boots = 3 };

enum class ClothRarityEnum : int { Common = 0, Uncommon = 5, Rare = 10, Epic = 15, Legendary = 20 };

enum class SkinType : int {
    Player1 = 0,
    Biker = 5,
    Hippi = 10,
    Punk = 15,
    SuburbsBossPack = 10000,
    BeachBossPack = 10005,
    ChinatownBossPack = 10010,
    IndustrialBossPack = 10015,
    LuxuryBossPack = 10020,
    ThemeParkBossPack = 10025,
    GovernmentBossPack = 10030,
    HotelPack = 20000,
    LinerPack = 20005,
    CavePack = 20010,
    TemplePack = 20015,
    SupermarketPack = 20020,
    RestaurantPack = 20025,
    ToyWarehousePack = 20030,
    FactoryPack = 20035,
    NuclearStationPack = 20040,
    BankPack = 20045,
    FilmSet = 20050,
    SportClub = 20055,
    ShoppingMall = 20060,
    CowboySet = 20065,
    DoctorSet = 20070,
    SingerSet = 20075,
    WorkerSet = 20080,
    PasserbySet = 20085,
    RetireeSet = 20090,
    RockerSet = 20095,
    SheriffSet = 20100,
    VibrantSet = 20105,
    DumSet = 20110,
    MopsSet = 20115,
    RacoonSet = 20120,
    OgreSet = 20125,
    SportSet = 20130,
    StreetSet = 20135,
    UrbanSet = 20140,
};

enum class PetType : int { None = 0, Dog = 1 };

enum class PetSkinType : int { Default = 0, Dog_Beach = 50 };

// Every SkinType member in number order (40 of them).
const std::vector<SkinType>& AllSkinTypes();

// The member's name ("Biker"); a number no member has is written as the number.
std::string EnumName(SkinType skinType);

// The member's number as text, for log lines (a stored record may hold a number no member has).
inline std::string ClothNumber(int value) {
    return std::to_string(value);
}
