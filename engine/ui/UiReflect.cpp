// Scene-file fields and operations of the UI components.
#include <optional>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {
// Matches are exact and case-sensitive; anything else, the empty string included, gives nullopt.
std::optional<TextAnchor> ParseTextAnchor(std::string_view s) {
    // The position in this table becomes the enum's number, so the order must follow TextAnchor's:
    // "MiddleRight" sits at index 5 and turns into the enumerator with value 5. Reordering one
    // side alone would silently change alignments.
    static constexpr std::string_view kNames[] = {"UpperLeft",   "UpperCenter",  "UpperRight",
                                                  "MiddleLeft",  "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",   "LowerCenter",  "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (kNames[i] == s) return static_cast<TextAnchor>(i);
    return std::nullopt;
}
}  // namespace

// Serves fields of this type, such as the alignment of Text below.
VORN_REFLECT_ENUM(TextAnchor, ParseTextAnchor);

VORN_REFLECT(RectTransform) {
    r.Field("anchorMin", &RectTransform::anchorMin);
    r.Field("anchorMax", &RectTransform::anchorMax);
    r.Field("pivot", &RectTransform::pivot);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition);
    r.Field("sizeDelta", &RectTransform::sizeDelta);
}

VORN_REFLECT(Canvas) {
    r.Field("renderMode", &Canvas::renderMode);
    r.Field("worldCamera", &Canvas::worldCamera);
    r.Field("sortingOrder", &Canvas::sortingOrder);
    r.Field("scaleFactor", &Canvas::scaleFactor);
}

// Canvas registers a scaleFactor too; the two are separate members of separate types, so a scene
// that sets one has not set the other.
VORN_REFLECT(CanvasScaler) {
    r.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    r.Field("scaleFactor", &CanvasScaler::scaleFactor);
    r.Field("referenceResolution", &CanvasScaler::referenceResolution);
    r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

VORN_REFLECT(CanvasGroup) {
    r.Field("alpha", &CanvasGroup::alpha);
    r.Field("interactable", &CanvasGroup::interactable);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// The mask has no settings to load; the empty body registers the type without fields.
VORN_REFLECT(RectMask2D) {}

// Image, RawImage and Text take these two fields in through Base, so a field added here reaches
// all three.
VORN_REFLECT(Graphic) {
    r.Field("color", &Graphic::color);
    r.Field("raycastTarget", &Graphic::raycastTarget);
}

VORN_REFLECT(Image) {
    r.Base<Graphic>();
    r.Field("sprite", &Image::sprite);
    r.Field("type", &Image::type);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillOrigin", &Image::fillOrigin);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("fillClockwise", &Image::fillClockwise);
    r.Field("preserveAspect", &Image::preserveAspect);
    r.Op("SetNativeSize", &Image::SetNativeSize);
}

// Adds nothing of its own, leaving the inherited color and raycastTarget as what can be set here.
VORN_REFLECT(RawImage) { r.Base<Graphic>(); }

// Lists each public setting of the class, with color coming from Graphic. The private layout cache
// and the last drawn size stay out, as they are results of drawing. A setting added to Text needs
// a line here too before a scene can name it.
VORN_REFLECT(Text) {
    r.Base<Graphic>();
    r.Field("text", &Text::text);
    r.Field("fontSize", &Text::fontSize);
    // This enum, the two overflow modes and direction have EnumNames tables in Text.h, while
    // alignment has the parser above.
    r.Field("fontStyle", &Text::fontStyle);
    r.Field("lineSpacing", &Text::lineSpacing);
    r.Field("alignment", &Text::alignment);
    r.Field("horizontalOverflow", &Text::horizontalOverflow);
    r.Field("verticalOverflow", &Text::verticalOverflow);
    r.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    r.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    r.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    r.Field("supportRichText", &Text::supportRichText);
    r.Field("language", &Text::language);
    r.Field("direction", &Text::direction);
    r.Field("naturalAlignment", &Text::naturalAlignment);
}

// Button and Toggle take these in through Base, SetInteractable included.
VORN_REFLECT(Selectable) {
    r.Field("interactable", &Selectable::interactable);
    r.Field("transition", &Selectable::transition);
    r.Field("targetGraphic", &Selectable::targetGraphic);
    r.Field("normalColor", &Selectable::normalColor);
    r.Field("pressedColor", &Selectable::pressedColor);
    r.Field("disabledColor", &Selectable::disabledColor);
    r.Field("pressedScale", &Selectable::pressedScale);
    r.Op("SetInteractable", &Selectable::SetInteractable);
}

VORN_REFLECT(Button) {
    r.Base<Selectable>();
    r.Field("onClick", &Button::onClick);
}

VORN_REFLECT(Toggle) {
    r.Base<Selectable>();
    // Bound as plain data, so writing it neither moves the mark nor raises onValueChanged;
    // RefreshVisual brings the mark in line at the next layout.
    r.Field("isOn", &Toggle::isOn);
    r.Field("graphic", &Toggle::graphic);
    // Both setters are offered because they differ in effect: this one raises onValueChanged when
    // the value changes, the next one stays silent.
    r.Op("SetIsOn", &Toggle::SetIsOn);
    r.Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

VORN_REFLECT(ScrollList) {
    r.Field("content", &ScrollList::content);
    r.Field("rowTemplate", &ScrollList::rowTemplate);
    r.Field("totalCount", &ScrollList::totalCount);
    r.Field("axis", &ScrollList::axis);
    r.Field("cellSize", &ScrollList::cellSize);
    r.Field("spacing", &ScrollList::spacing);
    r.Field("paddingStart", &ScrollList::paddingStart);
    r.Field("paddingEnd", &ScrollList::paddingEnd);
    r.Field("marginRows", &ScrollList::marginRows);
    r.Field("inertia", &ScrollList::inertia);
    r.Field("decelerationRate", &ScrollList::decelerationRate);
    r.Field("scrollSensitivity", &ScrollList::scrollSensitivity);
    // A member pointer carries no default arguments, so the form called without any needs a
    // lambda; the line after registers the full form under the same name.
    r.Op("RefillCells", [](ScrollList& s) { s.RefillCells(); });
    r.Op("RefillCells", &ScrollList::RefillCells);
    r.Op("RefreshCells", &ScrollList::RefreshCells);
    // Exposes the index alone; further parameters, if the method has them, keep their defaults.
    r.Op("ScrollToCell", [](ScrollList& s, int index) { s.ScrollToCell(index); });
    r.Op("ClearCells", &ScrollList::ClearCells);
}

}  // namespace engine::ui
