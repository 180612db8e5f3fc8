/*
 * Owns the SDL window, its OpenGL context and renderer, and ties them to the engine's frame. Open
 * creates them and registers three hooks: Pump on platform events, OnRenderHook in the render
 * phase and OnFrameEndHook at the frame's end. Pump turns SDL events into Input changes, UI
 * pointer calls and focus, pause or quit signals; the render hook draws and swaps; the last one
 * sleeps to the target rate. They share one PlatformState, where a null window means headless.
 * Close releases whatever Open got as far as creating.
 */
#include "engine/platform/Platform.h"

#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/UiPointer.h"
#include "engine/platform/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneDraw.h"
#include "engine/render/UiDrawBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

namespace engine {
namespace {

// The window outlives test resets (ResetAll), so its state is process-wide, not a Global.
// Its frame hooks do not: a reset forgets them with every other registration.
struct PlatformState {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::unique_ptr<render::GlRenderer> renderer;
    bool minimised = false;
    // SDL's finger ids can be any number, so a touch gets a small pointer id of its own while it
    // is down.
    std::map<SDL_FingerID, int> fingers;  // finger -> pointer id
    bool inputBlocked = false;
    bool cursorShown = true;
    // When the next frame is due; the zero value means there is no schedule yet.
    std::chrono::steady_clock::time_point nextFrame{};
    FramePhases::Handle renderPhase = 0, frameEndPhase = 0;
};
PlatformState& P() {
    static PlatformState p;
    return p;
}
int hookTag;

KeyCode MapKey(SDL_Keycode k) {
    // The offsets need consecutive values on both sides: SDLK_c is SDLK_a + 2 and lands two after
    // KeyCode::A, on C.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        case SDLK_PLUS: return KeyCode::Plus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        // Unmapped keys become None, which Input ignores.
        default: return KeyCode::None;
    }
}

int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // Side buttons have no slot in Input; Pump drops them on the negative result.
        default: return -1;
    }
}

void SyncScreenSize() {
    auto m = Platform::metrics();
    int w = static_cast<int>(m.drawableSize.x), h = static_cast<int>(m.drawableSize.y);
    // Drawable pixels, not window units, since the two differ on high-DPI displays. A zero size is
    // skipped, and an unchanged one does not call SetSize.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    auto& p = P();
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::SetApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Drops held keys, buttons and touches first, because their release events may go to
            // another window. The finger map must empty along with Input's touch count, or the
            // next count would include old touches.
            Input::ReleaseAll();
            SDL_CaptureMouse(SDL_FALSE);
            platform::UiPointerCancelAll();
            P().fingers.clear();
            Engine::SetApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs the signals: a repeated minimise sends no second pause, and the SHOWN
            // event of a newly made window sends no resume.
            if (!p.minimised) {
                p.minimised = true;
                Engine::SetApplicationPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (p.minimised) {
                p.minimised = false;
                Engine::SetApplicationPause(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: SyncScreenSize(); break;
        default: break;
    }
}

bool AnyMouseButtonHeld() {
    return Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2);
}

void CloseRequested() {
    // As a phone app going away: pause first (the game saves on pause), then quit.
    Engine::SetApplicationPause(true);
    Engine::Quit();
}

// The events that SetUserInputBlocked holds back; window and quit events are left out, so the
// window still resizes and closes.
bool IsUserInput(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return true;
        default: return false;
    }
}
void Pump() {
    auto& p = P();
    if (!p.window) return;
    auto m = Platform::metrics();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (p.inputBlocked && IsUserInput(e.type)) continue;
        switch (e.type) {
            case SDL_QUIT: CloseRequested(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    CloseRequested();
                else
                    HandleWindowEvent(e.window);
                // A resize may have changed the scale, and later events in this same queue are
                // converted with m.
                m = Platform::metrics();
                break;
            case SDL_KEYDOWN:
                // Editing keys go to the focused text field, repeats included.
                if (auto* field = InputField::Focused()) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) field->Submit();
                }
                // The key still reaches Input while a field has focus, so both see Backspace and
                // Return.
                if (!e.key.repeat) Input::PressKey(MapKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                if (auto* field = InputField::Focused()) field->AppendText(e.text.text);
                break;
            case SDL_KEYUP: Input::ReleaseKey(MapKey(e.key.keysym.sym)); break;
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
                Vector2 s = platform::WindowToScreen(m, Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                Input::SetMousePosition(s);
                platform::UiPointerMove(platform::kMousePointer, s);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL also reports touches as mouse events; without this test a finger would act
                // twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = MapButton(e.button.button);
                if (b < 0) break;
                Vector2 s = platform::WindowToScreen(m, Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                Input::SetMousePosition(s);
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down)
                    Input::PressMouseButton(b);
                else
                    Input::ReleaseMouseButton(b);
                // Held, the mouse stays ours outside the window, so a drag that leaves it
                // still moves and its release still arrives.
                SDL_CaptureMouse(AnyMouseButtonHeld() ? SDL_TRUE : SDL_FALSE);
                // UI presses come from the left button alone; the others reach Input only.
                if (b == 0) {
                    if (down)
                        platform::UiPointerDown(platform::kMousePointer, s);
                    else
                        platform::UiPointerUp(platform::kMousePointer, s);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::AddScroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as 0..1 fractions of the window, hence a different
                // conversion from the mouse's.
                Vector2 s = platform::TouchToScreen(m, Vector2(e.tfinger.x, e.tfinger.y));
                auto& fingers = P().fingers;
                auto it = fingers.find(e.tfinger.fingerId);
                // An unknown finger takes one more than the highest id in use: with 0 and 1 down,
                // lifting 0 makes the next finger 2, so it cannot clash with 1. Once the map is
                // empty, numbering restarts at 0.
                if (it == fingers.end()) {
                    int next = 0;
                    for (auto& [f, slot] : fingers) next = std::max(next, slot + 1);
                    it = fingers.emplace(e.tfinger.fingerId, next).first;
                }
                // Copied out before the erase below invalidates the iterator. The erase comes
                // before the count, so a lifted finger is no longer counted.
                int id = it->second;
                if (e.type == SDL_FINGERUP) fingers.erase(it);
                Input::SetTouchCount(static_cast<int>(fingers.size()));
                if (e.type == SDL_FINGERDOWN) platform::UiPointerDown(id, s);
                if (e.type == SDL_FINGERMOTION) platform::UiPointerMove(id, s);
                if (e.type == SDL_FINGERUP) platform::UiPointerUp(id, s);
                break;
            }
            default: break;
        }
    }
    // Edges fed just now belong to this frame.
    Input::BeginFrame();
    bool cursor = Input::cursorVisible();
    // SDL is called just when the wish differs from what was last applied.
    if (cursor != p.cursorShown) {
        SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
        p.cursorShown = cursor;
    }
}

void Render() {
    auto& p = P();
    if (!p.window || !p.renderer || p.minimised) return;
    // Size first, then canvas layout, then the draw lists, which would otherwise be built for the
    // previous size.
    SyncScreenSize();
    Canvas::UpdateCanvasesIfDirty();
    int w = Screen::width(), h = Screen::height();
    render::UiDrawList ui = render::BuildUiDrawList();
    if (Camera* cam = Camera::main()) {
        render::SceneDrawList scene = render::BuildSceneDrawList(*cam, w, h);
        p.renderer->Draw(&scene, ui, w, h, Time::unscaledDeltaTime());
    } else {
        p.renderer->Draw(nullptr, ui, w, h, Time::unscaledDeltaTime());
    }
}

void Present() {
    auto& p = P();
    if (!p.window || p.minimised) return;
    SDL_GL_SwapWindow(p.window);
}

// Holds desktop frames to the target rate; virtual-clock runs go as fast as they can.
void CapFrameRate() {
    auto& p = P();
    int fps = QualitySettings::targetFrameRate();
    if (!Time::UsesRealClock() || fps <= 0) return;
    using clock = std::chrono::steady_clock;
    auto slice = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto now = clock::now();
    // The first frame, or one more than four slices late, restarts the schedule from now;
    // otherwise a long stall would be followed by a run of frames with no sleep, catching up.
    if (p.nextFrame == clock::time_point{} || now - p.nextFrame > slice * 4) p.nextFrame = now;
    // Steps from the due time, not from now, so small delays even out. At 50 fps the slice is 20
    // ms: due at 100 and now 115 gives 120, a sleep of 5 ms; now 130 gives no sleep, and 140 as
    // the following target.
    p.nextFrame += slice;
    if (p.nextFrame > now) std::this_thread::sleep_until(p.nextFrame);
}

void OnRenderHook() {
    Render();
    Present();
}
void OnFrameEndHook() { CapFrameRate(); }

}  // namespace

bool Platform::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wl && *wl);
}

bool Platform::isOpen() { return P().window != nullptr; }

platform::WindowMetrics Platform::metrics() {
    platform::WindowMetrics m;
    auto& p = P();
    if (!p.window) {
        // Without a window both sizes are the Screen's, so there is no DPI difference.
        m.windowSize = m.drawableSize = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        return m;
    }
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(p.window, &ww, &wh);
    SDL_GL_GetDrawableSize(p.window, &dw, &dh);
    m.windowSize = Vector2(static_cast<float>(ww), static_cast<float>(wh));
    m.drawableSize = Vector2(static_cast<float>(dw), static_cast<float>(dh));
    return m;
}

bool Platform::Open(int width, int height, const std::string& title, bool realClock) {
    auto& p = P();
    // A second Open keeps the existing window and ignores its arguments.
    if (p.window) return true;
    if (!DisplayAvailable()) {
        Log::Info("[Platform] => No display, running without a window");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning("[Platform] => SDL video failed: {}", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines keep off their own meshes
    int aa = QualitySettings::antiAliasing();
    if (aa > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, aa);
    }
    p.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p.window) {
        Log::Warning("[Platform] => Cannot create the window: {}", SDL_GetError());
        // Done here because Close quits the subsystem only if there was a window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    p.gl = SDL_GL_CreateContext(p.window);
    if (!p.gl) {
        Log::Warning("[Platform] => Cannot create an OpenGL 3.3 context: {}", SDL_GetError());
        // Close copes with a missing context or renderer and balances the video init, so both
        // later failure paths use it.
        Close();
        return false;
    }
    // The renderer's Init and glGetString below need a current context.
    SDL_GL_MakeCurrent(p.window, p.gl);
    SDL_GL_SetSwapInterval(0);  // the frame cap paces us, not the display
    p.renderer = std::make_unique<render::GlRenderer>();
    if (!p.renderer->Init()) {
        Log::Warning("[Platform] => The renderer failed to start");
        Close();
        return false;
    }
    Log::Info("[Platform] => Window {}x{}, {}", width, height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    SyncScreenSize();
    Time::UseRealClock(realClock);
    Input::BeginFrame();  // registers the input hook ahead of the pump
    Engine::OnPlatformEvents().Add(HandlerKey(&hookTag), Pump);
    // After the UI layout (order 0); the frame cap after audio and the rest of the frame.
    p.renderPhase = FramePhases::Register(FramePhase::Render, 100, OnRenderHook);
    p.frameEndPhase = FramePhases::Register(FramePhase::FrameEnd, 100, OnFrameEndHook);
    return true;
}

void Platform::SetUserInputBlocked(bool blocked) { P().inputBlocked = blocked; }
bool Platform::UserInputBlocked() { return P().inputBlocked; }

void Platform::Close() {
    auto& p = P();
    // Hooks go first, so no frame callback outlives the window and renderer it uses.
    Engine::OnPlatformEvents().RemoveOwner(&hookTag);
    FramePhases::Unregister(p.renderPhase);
    FramePhases::Unregister(p.frameEndPhase);
    p.renderPhase = p.frameEndPhase = 0;
    if (p.renderer) {
        // OpenGL calls need a current context, so the renderer shuts down with it current and
        // before it is deleted.
        if (p.gl) SDL_GL_MakeCurrent(p.window, p.gl);
        p.renderer->Shutdown();
        p.renderer.reset();
    }
    if (p.gl) SDL_GL_DeleteContext(p.gl);
    if (p.window) SDL_DestroyWindow(p.window);
    // Noted before the reset wipes the pointer, to balance the init made in Open.
    bool had = p.window != nullptr;
    // Also clears the input block, finger map and frame schedule, so a later Open starts afresh.
    p = PlatformState{};
    if (had) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Platform::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Four bytes per pixel: 800 by 600 needs 1,920,000. The casts keep the product out of int,
    // which large sizes could overflow.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("[Platform] => WritePng got no image for {}", path);
        return false;
    }
    // The last argument is the row stride in bytes; rows are tightly packed.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("[Platform] => Cannot write {}", path);
        return false;
    }
    return true;
}

bool Platform::SaveScreenshot(const std::string& path) {
    auto& p = P();
    if (!p.window || !p.renderer) {
        Log::Error("[Platform] => No window, no screenshot {}", path);
        return false;
    }
    bool wasMinimised = p.minimised;
    // Render returns early for a minimised window, so the flag is lifted for this call and put
    // back after.
    p.minimised = false;
    Render();  // the back buffer is undefined after the last swap: draw the same state again
    p.minimised = wasMinimised;
    int w = Screen::width(), h = Screen::height();
    // Read before the swap below, after which the back buffer's content is undefined again.
    auto px = p.renderer->ReadPixels(w, h);
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and on.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the window is opaque
    SDL_GL_SwapWindow(p.window);
    return WritePng(path, px, w, h);
}

}  // namespace engine
