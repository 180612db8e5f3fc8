#pragma once
// The battle window's own content: the location's picture, its levels row and the squad's
// portraits, drawn beneath the buttons and panels others add.
namespace qel {

class BattleWindow;

void BuildBattleWindowContent(BattleWindow* window);

}  // namespace qel
