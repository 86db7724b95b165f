#pragma once
// What every back end draws with: the cameras' sprites and the UI canvases alike. Coordinates
// are pixels of the current target (the frame, or an off-screen target) with the origin at the
// bottom left and y up, like engine::Screen. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
struct TextLayout;

struct QuadDraw {
    const Texture* texture = nullptr;  // null: a solid quad in `color`
    Rect source;                       // texels, origin top-left; empty: the whole texture
    Rect dest;                         // where the unrotated quad lies
    float rotation = 0;                // degrees counter-clockwise about the pivot
    Vec2 pivot{0.5f, 0.5f};            // inside dest, normalised, (0, 0) bottom-left
    Color color = Color::white();      // multiplies the texels
    bool flipX = false, flipY = false;
    // The part of the quad that is drawn, normalised like the pivot (fill amounts, masks).
    Rect fill{0, 0, 1, 1};
};

struct DrawStats {
    std::int64_t frames = 0, clears = 0, quads = 0, rects = 0, texts = 0, targets = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Size of the current target.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Starts a frame of the given size (the screen's); EndFrame shows it where there is a window.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void EndFrame() = 0;

    // Replaces everything inside the clip.
    virtual void Clear(Color color) = 0;
    virtual void DrawQuad(const QuadDraw& quad) = 0;
    virtual void FillRect(Rect rect, Color color) = 0;
    virtual void FillRoundRect(Rect rect, float radius, Color color);
    // Draws a laid-out text placed in `box` by its alignment; `tint` multiplies the run colours
    // (colour glyphs take only its alpha).
    virtual void DrawText(const TextLayout& layout, Rect box, Color tint = Color::white());

    // Clips are intersected with the enclosing one; each target has its own stack.
    void PushClip(Rect rect);
    void PopClip();
    std::optional<Rect> clip() const;

    // Draws into a new off-screen target of the given size until EndTarget returns its pixels.
    virtual void BeginTarget(int width, int height) = 0;
    virtual std::shared_ptr<Texture> EndTarget() = 0;
    // A copy of the current target's pixels; null when the back end keeps none.
    virtual std::shared_ptr<Texture> ReadPixels() const = 0;

    const DrawStats& stats() const { return stats_; }

protected:
    virtual void ApplyClip() = 0;
    void SaveClips();
    void RestoreClips();
    DrawStats stats_;

private:
    struct Mask {
        int w, h, r;
        std::shared_ptr<const Texture> texture;
    };
    std::vector<Rect> clips_;
    std::vector<std::vector<Rect>> saved_;
    std::vector<Mask> masks_;  // rounded-rectangle textures, most recent last
};

}  // namespace engine
