#pragma once
// Tween targets of the UI for engine/tween's helpers: DOAnchorPos / DOAnchorPosX / DOAnchorPosY
// on a RectTransform, DOFade and DOColor on an Image, RawImage, Text (or any Graphic) and
// DOFade on a CanvasGroup, DOFillAmount on an Image. Include this where they are called.
#include "engine/tween/Properties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui::detail {

template <class G>
struct GraphicAlpha {
    static float Get(const G& g) { return g.color.a; }
    static void Set(G& g, float a) { g.color.a = a; }
};
template <class G>
struct GraphicColor {
    static Color Get(const G& g) { return g.color; }
    static void Set(G& g, Color c) { g.color = c; }
};

}  // namespace engine::ui::detail

namespace engine {

template <>
struct AnchoredPositionProperty<ui::RectTransform> {
    static Vec2 Get(const ui::RectTransform& r) { return r.GetAnchoredPosition(); }
    static void Set(ui::RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); }
};

template <>
struct AlphaProperty<ui::CanvasGroup> {
    static float Get(const ui::CanvasGroup& g) { return g.alpha; }
    static void Set(ui::CanvasGroup& g, float a) { g.alpha = a; }
};

template <>
struct FillAmountProperty<ui::Image> {
    static float Get(const ui::Image& i) { return i.fillAmount; }
    static void Set(ui::Image& i, float f) { i.fillAmount = f; }
};

template <>
struct AlphaProperty<ui::Graphic> : ui::detail::GraphicAlpha<ui::Graphic> {};
template <>
struct AlphaProperty<ui::Image> : ui::detail::GraphicAlpha<ui::Image> {};
template <>
struct AlphaProperty<ui::RawImage> : ui::detail::GraphicAlpha<ui::RawImage> {};
template <>
struct AlphaProperty<ui::Text> : ui::detail::GraphicAlpha<ui::Text> {};
template <>
struct ColorProperty<ui::Graphic> : ui::detail::GraphicColor<ui::Graphic> {};
template <>
struct ColorProperty<ui::Image> : ui::detail::GraphicColor<ui::Image> {};
template <>
struct ColorProperty<ui::RawImage> : ui::detail::GraphicColor<ui::RawImage> {};
template <>
struct ColorProperty<ui::Text> : ui::detail::GraphicColor<ui::Text> {};

}  // namespace engine
