/*
 * Compile-time integer constants that name wallet entries, with no state or behaviour of their
 * own. Stock keys its saved map by such ids, so changing a value here makes the name point to
 * another saved count.
 */
#pragma once
// Resource entity ids that code refers to by name.

namespace qel {

struct StaticIds {
    static constexpr int Gold = 25;
    static constexpr int Gem = 1016;
    static constexpr int SpecialReward = 1025;
    static constexpr int Rating = 1032;
    static constexpr int WeaponBlueprint = 1009;
    static constexpr int TrophyGreen = 180;
    // The names ending in 2 have ids of their own that follow no pattern, so none can be computed
    // from its partner.
    static constexpr int TrophyGreen2 = 264;
    static constexpr int TrophyYellow = 202;
    static constexpr int TrophyYellow2 = 2077;
    static constexpr int TrophyRed = 228;
    static constexpr int TrophyRed2 = 2078;
    static constexpr int TrophyBlue = 227;
    static constexpr int TrophyBlue2 = 2076;
    static constexpr int Scrap = 215;
    static constexpr int DefensiveParts = 2084;
    static constexpr int DNA = 294;
    static constexpr int LabGreen = 286;
    static constexpr int LabYellow = 287;
    static constexpr int LabBlue = 288;
    static constexpr int LabRed = 289;
    static constexpr int MagicDust = 1003;
    static constexpr int Wood = 7;
    static constexpr int Crystal = 18;
    // Same resource as WeaponBlueprint: both names count one wallet entry.
    static constexpr int Ticket = 1009;
    static constexpr int Material = 32;
    static constexpr int Herb = 130;
    static constexpr int CommonUpgradeToken = 1053;
    static constexpr int RareUpgradeToken = 1054;
    static constexpr int MythicUpgradeToken = 1055;
    // Not the next number after MythicUpgradeToken: 1056 has no name here, so don't loop over the
    // token ids as a range.
    static constexpr int LegendaryUpgradeToken = 1057;
    static constexpr int CraftScroll = 395;
};

}  // namespace qel
