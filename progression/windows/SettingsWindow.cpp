/*
 * Connects the settings controls to the managers that hold the values. Initialization attaches
 * handlers and copies the current values into the controls; afterwards each handler writes its
 * change straight to the sound, camera shake or graphics manager. There is no apply step, so
 * closing the window neither commits nor reverts anything. The graphics label is read back from
 * GraphicsSettings after each change made here, instead of being tracked separately.
 */
#include "progression/windows/SettingsWindow.h"

#include "battle/camera/CameraShakeAdditive.h"
#include "core/app/ApplicationInfo.h"
#include "core/quality/GraphicsSettings.h"
#include "core/sound/SoundManager.h"
#include "engine/platform/Browser.h"
#include "engine/ui/UI.h"
#include "progression/windows/profile/PlayerProfileWindow.h"
#include "ui/widgets/Controls.h"
#include "ui/windows/WindowManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace qel {
namespace {
// Shared by opening and closing, so both sounds play at the same 0.7 volume.
void PlayWindowSound(const char* name) {
    SoundManager::PlayOptions options;
    options.volume = 0.7f;
    SoundManager::PlaySound(name, options);
}
}  // namespace

void SettingsWindow::Initialization(qel::WindowType windowType) {
    WindowBase::Initialization(windowType);
    if (auto* b = backTapCloseButton.get())
        b->onClick.Add(this, [this] { WindowManager::CloseWindow(this); });

    if (auto* c = musicSliderComponent.get(); c && c->GetSlider()) {
        c->GetSlider()->onValueChanged.Add(this, [this](float v) { OnMusicSliderSwitch(v); });
        // The handler is already attached, so the stored volume is set silently; a notifying set
        // would run the handler and write the music settings again.
        c->GetSlider()->SetValueWithoutNotify(SoundManager::MusicVolume());
    }
    if (auto* c = soundsSliderComponent.get(); c && c->GetSlider()) {
        c->GetSlider()->onValueChanged.Add(this, [this](float v) { OnSoundsSliderSwitch(v); });
        c->GetSlider()->SetValueWithoutNotify(SoundManager::SoundVolume());
    }
    // The switch gets its starting state and its callback together, so no separate subscription is
    // made here.
    if (auto* s = vibrationSwitchComponent.get())
        s->Init(SoundManager::VibrationEnabled(), [this](bool t) { OnVibrationClick(t); });
    if (auto* s = cameraShakeSwitchComponent.get())
        s->Init(CameraShakeAdditive::IsEnabled(), [this](bool t) { OnCameraShakeClick(t); });

    if (auto* b = graphicsSwitchButton.get()) b->onClick.Add(this, [this] { OnGraphicsSwitchButtonClick(); });
    if (auto* b = privacyPolicyButton.get()) b->onClick.Add(this, [this] { OnPrivacyPolicyButtonClick(); });
    if (auto* b = termsOfServiceButton.get()) b->onClick.Add(this, [this] { OnTermsOfServicesButtonClick(); });

    if (auto* t = versionText.get()) t->text = "Version " + ApplicationInfo::version();
    // Applies the current preset again, then labels it, so the label and the applied graphics
    // agree from the start.
    GraphicsSettings::ChangeGraphicsSettings(GraphicsSettings::CurrentGraphicsSettingType());
    ShowGraphics();
}

void SettingsWindow::OnDestroy() {
    // The handlers capture this and are removed by owner. A slider component can exist without its
    // slider, hence the double check.
    for (auto* c : {musicSliderComponent.get(), soundsSliderComponent.get()})
        if (c && c->GetSlider()) c->GetSlider()->onValueChanged.RemoveOwner(this);
    for (auto* b : {backTapCloseButton.get(), graphicsSwitchButton.get(), privacyPolicyButton.get(),
                    termsOfServiceButton.get()})
        if (b) b->onClick.RemoveOwner(this);
    WindowBase::OnDestroy();
}

void SettingsWindow::OpenWindow() {
    // The profile is refreshed on every opening, before the window appears, because it may have
    // changed since the last one.
    if (auto* p = playerProfile.get()) p->UpdateWindow();
    PlayWindowSound("SettingsOp");
    ShowImmediately();
}

void SettingsWindow::CloseWindow() {
    PlayWindowSound("SettingsCl");
    HideImmediately();
}

void SettingsWindow::OnMusicSliderSwitch(float value) {
    // The slider doubles as the on/off switch: 0 disables music, while 0.3 enables it at volume
    // 0.3. The component then gets the same value to display.
    SoundManager::setMusicEnabled(value > 0);
    SoundManager::setMusicVolume(value);
    if (auto* c = musicSliderComponent.get()) c->ChangeValue(value);
}

// Follows the same rule as music but sets the separate sound flag and volume, so either can be
// silent alone.
void SettingsWindow::OnSoundsSliderSwitch(float value) {
    SoundManager::setSoundEnabled(value > 0);
    SoundManager::setSoundVolume(value);
    if (auto* c = soundsSliderComponent.get()) c->ChangeValue(value);
}

void SettingsWindow::OnVibrationClick(bool toggle) { SoundManager::setVibrationEnabled(toggle); }

void SettingsWindow::OnCameraShakeClick(bool toggle) { CameraShakeAdditive::SetEnabled(toggle); }

void SettingsWindow::OnGraphicsSwitchButtonClick() {
    // GraphicsSettings decides which preset comes next; this window keeps no index of its own.
    GraphicsSettings::ChangeGraphicsSettings(GraphicsSettings::GetNextSetting());
    ShowGraphics();
}

// Selects a preset by number, where the button steps to the next one. Clamping comes before the
// cast, so the enum value stays between Low and High.
void SettingsWindow::OnGraphicsSliderSwitch(int value) {
    // A slider outside the presets' numbers takes the nearest one.
    const int preset = std::clamp(value, static_cast<int>(GraphicsSettingType::Low),
                                  static_cast<int>(GraphicsSettingType::High));
    GraphicsSettings::ChangeGraphicsSettings(static_cast<GraphicsSettingType>(preset));
    ShowGraphics();
}

// Called after each preset change, since it reads the current setting; a value without a described
// name shows as empty text.
void SettingsWindow::ShowGraphics() {
    if (auto* t = graphicsVariantText.get())
        t->text = boost::describe::enum_to_string(GraphicsSettings::CurrentGraphicsSettingType(), "");
}

void SettingsWindow::OnPrivacyPolicyButtonClick() { engine::Browser::OpenURL(kPrivacyPolicyUrl); }

void SettingsWindow::OnTermsOfServicesButtonClick() { engine::Browser::OpenURL(kTermsOfServiceUrl); }

}  // namespace qel
