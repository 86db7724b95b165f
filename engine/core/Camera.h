#pragma once
// An orthographic camera: it sees orthographicSize world units above and below its centre.
// Screen coordinates are pixels with the origin at the bottom left.
#include "engine/core/Component.h"
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.2f, 0.25f, 0.3f, 1};
    float depth = 0;
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    bool clearColor = true;
    // Pixel size of what it renders into: the screen unless set (off-screen capture).
    int targetWidth = 0, targetHeight = 0;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    // The first enabled camera tagged "MainCamera" on an active object, in the active scene first.
    static Camera* main();
    static std::vector<Camera*> allCameras();
};

// The screen the game runs on (set from the device profile or the window).
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect safeArea() { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
    static void Set(int width, int height, float dpi) {
        width_ = width;
        height_ = height;
        dpi_ = dpi;
    }
    static void SetSafeArea(Rect area) { safeArea_ = area; }
    static inline int sleepTimeout = -1;

private:
    static inline int width_ = 1080, height_ = 1920;
    static inline float dpi_ = 420;
    static inline Rect safeArea_{};
};

}  // namespace engine
