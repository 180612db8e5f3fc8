#pragma once
// The three stored graphics presets chosen in the settings window, saved under "GraphicsSetting".
#include "engine/Event.h"

#include <boost/describe.hpp>

namespace qel {

enum class GraphicsSettingType { Low = 0, Medium = 1, High = 2 };
BOOST_DESCRIBE_ENUM(GraphicsSettingType, Low, Medium, High)

struct GraphicsSettingSave {
    static constexpr const char* SaveKey = "GraphicsSetting";
    ::qel::GraphicsSettingType GraphicsSettingType = ::qel::GraphicsSettingType::High;
};
BOOST_DESCRIBE_STRUCT(GraphicsSettingSave, (), (GraphicsSettingType))

// The render settings the game sets that the engine's quality settings do not hold:
// the render resolution and the main camera's shadows.
class RenderQuality {
public:
    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullScreenWindow = true;
    };
    static const Resolution& resolution();
    // Height follows the screen's aspect: screen height / screen width x width, truncated.
    static void SetResolution(int width);
    static bool cameraShadows();
    static void SetCameraShadows(bool on);
};

class GraphicsSettings {
public:
    static void ChangeGraphicsSettings(GraphicsSettingType type);
    static GraphicsSettingType CurrentGraphicsSettingType();
    // Low, Medium, High, Low...
    static GraphicsSettingType GetNextSetting();
    static engine::Event<>& OnGraphicsSettingChange();

    static void SetLowQuality();
    static void SetMediumQuality();
    static void SetHighQuality();
    static void SetResolution(int width);
    static void Save();
    static void LoadSave();
    static void CreateDefaultSave();

private:
    static void EnsureSetUp();
};

}  // namespace qel
