/*
 * Turns skin values into readable text and lists the skins for code that has to walk through them.
 * The switch in EnumName and the list in AllSkinTypes are two hand-kept copies of the SkinType
 * members, neither derived from the enum nor from the other. A new member has to be added to both:
 * without a case it is written as its number, and without a list entry any loop over the list
 * passes it by.
 */
#include "game/characters/cloth/ClothTypes.h"

// Each text is the member's identifier typed out by hand, so renaming a member means changing its
// string here too.
std::string EnumName(SkinType skinType) {
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a member that was left out.
    switch (skinType) {
    case SkinType::Player1:
        return "Player1";
    case SkinType::Biker:
        return "Biker";
    case SkinType::Hippi:
        return "Hippi";
    case SkinType::Punk:
        return "Punk";
    case SkinType::SuburbsBossPack:
        return "SuburbsBossPack";
    case SkinType::BeachBossPack:
        return "BeachBossPack";
    case SkinType::ChinatownBossPack:
        return "ChinatownBossPack";
    case SkinType::IndustrialBossPack:
        return "IndustrialBossPack";
    case SkinType::LuxuryBossPack:
        return "LuxuryBossPack";
    case SkinType::ThemeParkBossPack:
        return "ThemeParkBossPack";
    case SkinType::GovernmentBossPack:
        return "GovernmentBossPack";
    case SkinType::HotelPack:
        return "HotelPack";
    case SkinType::LinerPack:
        return "LinerPack";
    case SkinType::CavePack:
        return "CavePack";
    case SkinType::TemplePack:
        return "TemplePack";
    case SkinType::SupermarketPack:
        return "SupermarketPack";
    case SkinType::RestaurantPack:
        return "RestaurantPack";
    case SkinType::ToyWarehousePack:
        return "ToyWarehousePack";
    case SkinType::FactoryPack:
        return "FactoryPack";
    case SkinType::NuclearStationPack:
        return "NuclearStationPack";
    case SkinType::BankPack:
        return "BankPack";
    case SkinType::FilmSet:
        return "FilmSet";
    case SkinType::SportClub:
        return "SportClub";
    case SkinType::ShoppingMall:
        return "ShoppingMall";
    case SkinType::CowboySet:
        return "CowboySet";
    case SkinType::DoctorSet:
        return "DoctorSet";
    case SkinType::SingerSet:
        return "SingerSet";
    case SkinType::WorkerSet:
        return "WorkerSet";
    case SkinType::PasserbySet:
        return "PasserbySet";
    case SkinType::RetireeSet:
        return "RetireeSet";
    case SkinType::RockerSet:
        return "RockerSet";
    case SkinType::SheriffSet:
        return "SheriffSet";
    case SkinType::VibrantSet:
        return "VibrantSet";
    case SkinType::DumSet:
        return "DumSet";
    case SkinType::MopsSet:
        return "MopsSet";
    case SkinType::RacoonSet:
        return "RacoonSet";
    case SkinType::OgreSet:
        return "OgreSet";
    case SkinType::SportSet:
        return "SportSet";
    case SkinType::StreetSet:
        return "StreetSet";
    case SkinType::UrbanSet:
        return "UrbanSet";
    }
    // Reached when no case matched. SkinType has int as its fixed underlying type, so a cast from
    // any stored int is valid: 7 lies between Biker (5) and Hippi (10) and comes back as "7",
    // while 5 comes back as "Biker".
    return ClothNumber(static_cast<int>(skinType));
}

const std::vector<SkinType>& AllSkinTypes() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference. The order is the order written here, not a sort: a new member goes
    // at the place its number gives it, for example 10035 between GovernmentBossPack and
    // HotelPack.
    static const std::vector<SkinType> all = {
        SkinType::Player1,
        SkinType::Biker,
        SkinType::Hippi,
        SkinType::Punk,
        SkinType::SuburbsBossPack,
        SkinType::BeachBossPack,
        SkinType::ChinatownBossPack,
        SkinType::IndustrialBossPack,
        SkinType::LuxuryBossPack,
        SkinType::ThemeParkBossPack,
        SkinType::GovernmentBossPack,
        SkinType::HotelPack,
        SkinType::LinerPack,
        SkinType::CavePack,
        SkinType::TemplePack,
        SkinType::SupermarketPack,
        SkinType::RestaurantPack,
        SkinType::ToyWarehousePack,
        SkinType::FactoryPack,
        SkinType::NuclearStationPack,
        SkinType::BankPack,
        SkinType::FilmSet,
        SkinType::SportClub,
        SkinType::ShoppingMall,
        SkinType::CowboySet,
        SkinType::DoctorSet,
        SkinType::SingerSet,
        SkinType::WorkerSet,
        SkinType::PasserbySet,
        SkinType::RetireeSet,
        SkinType::RockerSet,
        SkinType::SheriffSet,
        SkinType::VibrantSet,
        SkinType::DumSet,
        SkinType::MopsSet,
        SkinType::RacoonSet,
        SkinType::OgreSet,
        SkinType::SportSet,
        SkinType::StreetSet,
        SkinType::UrbanSet,
    };
    return all;
}
