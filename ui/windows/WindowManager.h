#pragma once
// Finds the scene's windows once, keeps the stack of open windows, opens and closes
// them by kind and tells listeners about it.
#include "engine/Event.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/WindowType.h"

#include <typeindex>
#include <vector>

namespace qel {

class WindowManager {
public:
    static void Initialization();

    static void OpenWindow(WindowType type);
    static void CloseWindow(WindowType type, bool immediately = false);
    // Closes by the window's own kind.
    static void CloseWindow(WindowBase* window, bool immediately = false);
    static void CloseAllWindows();
    static void OpenPrevWindow();

    // Initialises the window on first request; nothing for an unregistered kind or a
    // window missing from the scene.
    static WindowBase* GetWindow(WindowType type);
    template <class T>
    static T* GetWindow(WindowType type) {
        return dynamic_cast<T*>(GetWindow(type));
    }
    template <class T>
    static T* GetWindow() {
        WindowType type;
        if (!TypeOfClass(std::type_index(typeid(T)), type)) return nullptr;
        return GetWindow<T>(type);
    }

    static WindowBase* GetCurrentWindow();
    static bool IsSomeWindowOpen();
    // Whether the kind's window is shown; the stack is not looked at.
    static bool IsWindowOpen(WindowType type);

    // The main menu's bars, all of them.
    static void HideMainWindowsMenu();
    static void ShowMainWindowsMenu();
    static void UpdateResourceBar();

    static engine::Event<WindowType>& OnOpenWindow();
    static engine::Event<WindowType>& OnCloseWindow();

    // The open stack, bottom first (empty before Initialization).
    static std::vector<WindowBase*> OpenWindows();
    static WindowBase* PrevWindow();
    // Kinds whose windows cover the battle HUD.
    static std::vector<WindowType>& FullSizeWindows();
    static bool IsFullSizeWindow(WindowType type);
    // Registered kinds in registration order (empty before Initialization).
    static std::vector<WindowType> RegisteredTypes();

private:
    static bool TypeOfClass(std::type_index cls, WindowType& type);
    static void OnChangeLanguage();
};

}  // namespace qel
