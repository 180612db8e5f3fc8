// The J key on the status tip: a developer build shows the no-internet tip with it.
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "support/Fresh.h"
#include "ui/dialogs/Tip.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using StatusTipKey = Fresh;

TEST_F(StatusTipKey, JShowsTheNoInternetTip) {
    auto* go = engine::CreateUIObject("Tip");
    go->transform()->setLocalScale({0, 0, 0});
    auto* tip = go->AddComponent<Tip>();
    tip->text = engine::CreateUIObject("Text", go->transform())->AddComponent<engine::Text>();
    engine::Engine::Frame();
    EXPECT_EQ(tip->text->text, "");

    engine::Input::PressKey(engine::KeyCode::J);
    engine::Engine::Frame();
    engine::Input::ReleaseKey(engine::KeyCode::J);
    EXPECT_EQ(tip->text->text, "No internet");
    // Grown in by the time the pop tween settles, gone again after the show time.
    engine::Engine::RunSeconds(0.6);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-3);
    engine::Engine::RunSeconds(1.8);
    EXPECT_NEAR(go->transform()->localScale().x, 0, 1e-3);
}

}  // namespace
}  // namespace qel::test
