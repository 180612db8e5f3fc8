#pragma once
// The props of a battle level: the ambient light, swing doors across a passage of the
// player's trench and a spinning weather vane at the field's edge. Scene data only.
namespace qel {

struct BattleLevelLayout;

class BattleSceneProps {
public:
    // span: the field's width along x.
    static void Build(const BattleLevelLayout& layout, float span);
};

}  // namespace qel
