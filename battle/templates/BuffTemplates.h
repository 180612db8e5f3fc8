#pragma once
// The aim buff's templates: the pickup lying on a trench point (a trench object of type
// Buff with its label and sounds) and the burst played where it is picked up.
namespace qel {

class BuffTemplates {
public:
    static constexpr const char* kAimBuff = "1710000000001";
    static constexpr const char* kAimBuffPickup = "1710000000002";

    static void Register();
};

}  // namespace qel
