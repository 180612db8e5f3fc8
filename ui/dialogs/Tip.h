#pragma once
// The status pop-up ("No internet", "Loading ad...").
#include "engine/Object.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class Text;
}

namespace qel {

enum class TipType : std::int32_t { None = 0, NoInternet = 1, LoadingAd = 2, Connecting = 3, ComingSoon = 4 };

class Tip : public engine::Component {
public:
    float showTime = 1.5f;
    engine::Ref<engine::Text> text;
    std::map<TipType, std::string> TipText{
        {TipType::NoInternet, "No internet"},
        {TipType::LoadingAd, "Loading ad..."},
        {TipType::Connecting, "Connecting..."},
        {TipType::ComingSoon, "Coming Soon"},
    };

    void Show(TipType tipType);
    void Show(TipType tipType, engine::Vector3 position);

#if QEL_DEVTOOLS
    // Developer shortcut: J shows the no-internet tip.
    void Update() override;
#endif
};

}  // namespace qel
