#pragma once
// The formation panel's rules: which cards a chosen card can pair with, and the two changes,
// a swap of two squad slots or a squad member traded for a unit outside. The squad changes
// at once; the crossing only follows it.
#include "progression/squad/SquadFormationDeployedContent.h"
#include "progression/squad/SquadFormationUndeployedContent.h"

#include <functional>
#include <map>

namespace qel {

class SquadFormationDeployTransitionAnim;
class SquadItemSelectToDeploy;

class SquadFormationController {
public:
    using Dict = std::map<int, engine::Ref<SquadItemSelectToDeploy>>;
    using Action = std::function<void(SquadItemSelectToDeploy*)>;

    void Init(SquadFormationDeployedContent* deployedContent, SquadFormationUndeployedContent* undeployedContent);
    void HighlightOptions(int id);
    void CancelSelection(int id);
    bool AreBothDeployed(int id1, int id2) const;
    void SwapDeployed(int id1, int id2, SquadFormationDeployTransitionAnim* transitionAnim);
    // Nothing for two outside cards, which only loses the highlights.
    void DeployNew(int firstId, int secondId, SquadFormationDeployTransitionAnim* transitionAnim);
    void PlayTransition(SquadItemSelectToDeploy* from, SquadItemSelectToDeploy* to, int fromId, int toId,
                        SquadFormationDeployTransitionAnim* transitionAnim, bool swapDeployed);
    // Every card unselected and still.
    void ResetAnimations();
    void Cleanup() { ResetAnimations(); }

    static void ForEachAll(const Dict& dict, const Action& action);
    static void ForEachExcept(const Dict& dict, int exceptId, const Action& action);

private:
    SquadItemSelectToDeploy* Deployed(int id) const;
    SquadItemSelectToDeploy* Undeployed(int id) const;

    engine::Ref<SquadFormationDeployedContent> deployed_;
    engine::Ref<SquadFormationUndeployedContent> undeployed_;
};

}  // namespace qel
