#pragma once
// Canvases, their scaler and canvas groups.
//
// Layout runs in Canvas::ForceUpdateCanvases(): it sizes every root canvas from the
// screen, runs layout groups and size fitters and writes every element's position.
// It runs each frame before rendering (an Engine::OnRender handler), whenever a pointer
// event finds a UI value changed since the last pass, and whenever code calls it (for
// example right after building a panel and before reading its rectangles).
// The per-frame pass leaves out subtrees that are out of sight: an enabled canvas group
// at alpha 0 that lets pointers through, when no layout group above reads its sizes
// (hidden windows stay active, and are most of the UI). Such a subtree is laid out again
// on the first frame it shows, and by every explicit pass.
//
// Screen-space canvases (overlay and camera) map their world space to screen pixels:
// the root sits at the screen's centre, scaled by the scale factor, so world corners
// of their elements are pixel positions. Camera canvases are not placed in front of a
// camera here; they share the overlay's space and sort below every overlay canvas.
#include "engine/Object.h"

#include <vector>

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    // Higher draws on top (within overlays, and within camera and world canvases).
    int sortingOrder = 0;
    // A nested canvas sorts by its own order instead of its parent's.
    bool overrideSorting = false;
    float planeDistance = 100;
    // World-space canvases are hit through this camera's rays (the main camera when none).
    Ref<Camera> worldCamera;
    // Stands in for the original's graphic raycaster: false lets pointers through.
    bool receivesPointerEvents = true;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    // A scaler on the same object sets it on every pass.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f);

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Sorts by itself: a root, or a nested canvas that overrides sorting.
    bool sortsSeparately() const { return isRootCanvas() || overrideSorting; }
    bool isScreenSpace() const { return renderMode_ != RenderMode::WorldSpace; }

    // The topmost enabled canvas above (or on) `go`; none when it is on no canvas.
    static Canvas* RootCanvasOf(const GameObject* go);
    // The nearest enabled canvas above (or on) `go`.
    static Canvas* CanvasOf(const GameObject* go);
    // Enabled canvases in the order they were enabled.
    static std::vector<Canvas*> AllCanvases();

    static void ForceUpdateCanvases();
    // Sizes the screen-space roots and runs the full pass only when something changed.
    static void UpdateCanvasesIfDirty();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sizes a screen-space root from the screen and the scale factor.
    void DriveRoot();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1;
};

// Scales a screen-space canvas for the screen size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

    float ComputeScaleFactor(Vector2 screenSize) const;
};

// Alpha, interactivity and pointer blocking for a subtree; inherited down until a
// group ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);
    // Moves whenever what the groups say about interactability may have changed (a flag,
    // a group enabled, added, removed or moved), so controls ask again only then.
    static std::uint64_t InteractableVersion();

    struct Effective {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on `go` and its ancestors give it.
    static Effective EffectiveFor(const GameObject* go);
    Effective effective() const { return EffectiveFor(gameObject()); }
    // Whether some enabled group ignores its parents (it may show inside a faded-out one).
    static bool AnyIgnoresParents();

    void OnEnable() override;
    void OnDisable() override;
    void OnEnabledChanged() override;

private:
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
