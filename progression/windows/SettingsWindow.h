#pragma once
// The settings window: music and sound volumes, vibration, camera shake, the graphics
// preset, the version, the publisher's pages and the player's profile.
#include "ui/windows/WindowBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace qel {

class PlayerProfileWindow;
class SliderComponent;
class ToggleSwitchComponent;

class SettingsWindow : public WindowBase {
public:
    // Placeholders until the project has pages of its own.
    static constexpr const char* kPrivacyPolicyUrl = "https://example.com/qel/privacy-policy";
    static constexpr const char* kTermsOfServiceUrl = "https://example.com/qel/terms-of-service";

    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<SliderComponent> musicSliderComponent;
    engine::Ref<SliderComponent> soundsSliderComponent;
    engine::Ref<ToggleSwitchComponent> vibrationSwitchComponent;
    engine::Ref<ToggleSwitchComponent> cameraShakeSwitchComponent;
    engine::Ref<engine::Button> graphicsSwitchButton;
    engine::Ref<engine::Text> graphicsVariantText;
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Button> termsOfServiceButton;
    engine::Ref<PlayerProfileWindow> playerProfile;

    WindowType DeclaredType() const override { return WindowType::SettingsWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    void OnMusicSliderSwitch(float value);
    void OnSoundsSliderSwitch(float value);
    void OnVibrationClick(bool toggle);
    void OnCameraShakeClick(bool toggle);
    void OnGraphicsSwitchButtonClick();
    void OnGraphicsSliderSwitch(int value);
    void OnPrivacyPolicyButtonClick();
    void OnTermsOfServicesButtonClick();

    void OnDestroy() override;

private:
    void ShowGraphics();
};

}  // namespace qel
