/*
 * Applies one of three graphics presets and keeps the chosen one in the save store. State sits in
 * two shared structs, one for render resolution and camera shadows, the other for the saved choice
 * and the change event. ChangeGraphicsSettings and CurrentGraphicsSettingType first run a one-time
 * set-up, which loads the choice, hooks Save to the application's save event and applies the
 * preset. A preset setter changes the engine settings and the choice in memory, which reaches the
 * store through Save.
 */
#include "core/quality/GraphicsSettings.h"

#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"
#include "engine/render/Renderers.h"
#include "engine/platform/Screen.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace qel {
namespace {
struct RenderState {
    RenderQuality::Resolution resolution;
    bool cameraShadows = true;
};
RenderState& R() { return engine::Global<RenderState>(); }

struct SettingsState {
    bool setUp = false;
    GraphicsSettingSave save;
    engine::Event<> onChange;
};
SettingsState& S() { return engine::Global<SettingsState>(); }
// Only its address is used, as the key under which the save handler is added and removed.
const int kSaveTag = 0;
}  // namespace

const RenderQuality::Resolution& RenderQuality::resolution() { return R().resolution; }

void RenderQuality::SetResolution(int width) {
    // The casts keep the division in floats: a 1920 x 1080 screen gives 0.5625, so width 1080 gets
    // height 607 (607.5 truncated).
    float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    R().resolution = {width, static_cast<int>(ratio * static_cast<float>(width)), true};
}

bool RenderQuality::cameraShadows() { return R().cameraShadows; }
void RenderQuality::SetCameraShadows(bool on) { R().cameraShadows = on; }

void GraphicsSettings::EnsureSetUp() {
    auto& s = S();
    if (s.setUp) return;
    // Set before the work below, because ChangeGraphicsSettings calls EnsureSetUp again and would
    // otherwise recurse without end.
    s.setUp = true;
    LoadSave();
    ApplicationLoader::SaveEvent().Remove(&kSaveTag);
    ApplicationLoader::SaveEvent().Add(&kSaveTag, [] { Save(); });
    ChangeGraphicsSettings(s.save.GraphicsSettingType);
}

engine::Event<>& GraphicsSettings::OnGraphicsSettingChange() { return S().onChange; }

void GraphicsSettings::LoadSave() {
    auto& s = S();
    if (!SaveLoadDataManager::Contains(GraphicsSettingSave::SaveKey)) {
        CreateDefaultSave();
        return;
    }
    s.save = SaveLoadDataManager::Load<GraphicsSettingSave>(GraphicsSettingSave::SaveKey);
}

void GraphicsSettings::CreateDefaultSave() { S().save = GraphicsSettingSave{}; }

void GraphicsSettings::Save() { SaveLoadDataManager::Save(GraphicsSettingSave::SaveKey, S().save); }

void GraphicsSettings::ChangeGraphicsSettings(GraphicsSettingType type) {
    // On first use this applies the saved preset and fires the event, before the requested one is
    // applied and fires it again.
    EnsureSetUp();
    switch (type) {
        case GraphicsSettingType::High: SetHighQuality(); break;
        case GraphicsSettingType::Medium: SetMediumQuality(); break;
        case GraphicsSettingType::Low: SetLowQuality(); break;
    }
    S().onChange.Invoke();
}

GraphicsSettingType GraphicsSettings::CurrentGraphicsSettingType() {
    EnsureSetUp();
    return S().save.GraphicsSettingType;
}

GraphicsSettingType GraphicsSettings::GetNextSetting() {
    // The count comes from the enum's description, so a newly described preset joins the cycle;
    // values must run from 0 without gaps. High gives (2 + 1) % 3 = 0, which is Low.
    constexpr int count = static_cast<int>(boost::mp11::mp_size<boost::describe::describe_enumerators<GraphicsSettingType>>::value);
    return static_cast<GraphicsSettingType>((static_cast<int>(CurrentGraphicsSettingType()) + 1) % count);
}

void GraphicsSettings::SetLowQuality() {
    SetResolution(480);
    engine::QualitySettings::setAntiAliasing(0);
    engine::QualitySettings::setShadowDistance(0);
    engine::QualitySettings::setTargetFrameRate(30);
    S().save.GraphicsSettingType = GraphicsSettingType::Low;
}

void GraphicsSettings::SetMediumQuality() {
    SetResolution(720);
    engine::QualitySettings::setAntiAliasing(0);
    engine::QualitySettings::setShadowDistance(40);
    engine::QualitySettings::setTargetFrameRate(60);
    S().save.GraphicsSettingType = GraphicsSettingType::Medium;
}

void GraphicsSettings::SetHighQuality() {
    SetResolution(1080);
    engine::QualitySettings::setAntiAliasing(2);
    engine::QualitySettings::setShadowDistance(40);
    engine::QualitySettings::setTargetFrameRate(60);
    S().save.GraphicsSettingType = GraphicsSettingType::High;
}

void GraphicsSettings::SetResolution(int width) { RenderQuality::SetResolution(width); }

}  // namespace qel
