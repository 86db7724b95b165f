/*
 * Builds the "no video" toast on demand and plays its message animation. Ensure fills the common
 * canvas's toast object with a background and a label and hands both to a new ToastNoVideo;
 * StartShow then works only through those two references. The show is a chain of tweens in which
 * the background's first fade starts the rise, and the end of the rise switches the object off.
 * Nothing here switches the object on, so that is left to whoever calls StartShow.
 */
#include "game/ads/ToastNoVideo.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "toolkit/common/VornCommonCanvas.h"

namespace game {

VORN_REFLECT(ToastNoVideo) {
    r.Field("bg", &ToastNoVideo::bg);
    r.Field("text", &ToastNoVideo::text);
}

// One show lasts about 3 seconds: 0.5 to fade in, 1 of waiting, then 1.5 (`duration`) to rise from
// y 200 to y 600. The background starts fully opaque and settles to 0.8, so only the label really
// fades in from nothing. Without a background or a label the call does nothing.
void ToastNoVideo::StartShow(std::string_view message) {
    engine::ui::Image* background = bg.get();
    engine::ui::Text* label = text.get();
    if (!background || !label) return;
    // A new message can arrive while the old one is still moving. The old tweens must go before
    // the values are reset, or they would keep changing the colours and position, and the old rise
    // would switch the object off in the middle of the new show.
    engine::Tweens::Kill(*background);
    engine::Tweens::Kill(*label);
    engine::Tweens::Kill(background->transform());
    background->color = engine::Color{1, 1, 1, 1};
    label->text = message;
    label->color = engine::Color{1, 1, 1, 0};
    if (auto* rect = background->rectTransform()) {
        engine::Tweens::Kill(*rect);
        rect->SetAnchoredPosition({0, 200});
    }
    engine::DOFade(*label, 1.f, 0.5f).SetEase(engine::Ease::Linear).SetUpdate(true);
    engine::DOFade(*background, 0.8f, 0.5f).SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([this] {
        engine::ui::Image* b = bg.get();
        engine::ui::RectTransform* rect = b ? b->rectTransform() : nullptr;
        // Without a rect there is no rise, and so nothing switches the object off afterwards.
        if (!rect) return;
        engine::DOAnchorPosY(*rect, 600.f, duration)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .SetDelay(1.f)
            .OnStart([this] {
                // Started from the rise's OnStart, so both fades wait out the same 1 second delay
                // and end together with the movement.
                if (auto* b2 = bg.get()) engine::DOFade(*b2, 0.f, duration).SetEase(engine::Ease::Linear).SetUpdate(true);
                if (auto* t = text.get()) engine::DOFade(*t, 0.f, duration).SetEase(engine::Ease::Linear).SetUpdate(true);
            })
            .OnComplete([this] { gameObject().SetActive(false); });
    });
}

void ToastNoVideo::Ensure(VornToolKit::VornCommonCanvas& canvas) {
    engine::GameObject* toast = canvas.goToastNoVideo.get();
    // Any ToastView counts, not just this class, so a toast already on the object is kept and
    // repeated calls add nothing.
    if (!toast || toast->GetComponent<VornToolKit::ToastView>()) return;
    if (!toast->GetComponent<engine::ui::RectTransform>()) {
        auto& rt = toast->AddComponent<engine::ui::RectTransform>();
        // Anchors at opposite corners with a zero size delta make the rect fill its parent.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
    }
    // Outside any canvas the toast draws on one of its own, above the game's screens.
    if (!toast->GetComponentInParent<engine::ui::Canvas>()) {
        toast->AddComponent<engine::ui::Canvas>().sortingOrder = 31000;
        auto& scaler = toast->AddComponent<engine::ui::CanvasScaler>();
        scaler.uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, 1920};
    }
    auto& bgObject = engine::GameObject::Create("bg", &toast->transform());
    auto& bgRect = bgObject.AddComponent<engine::ui::RectTransform>();
    bgRect.sizeDelta = {720, 110};
    auto& image = bgObject.AddComponent<engine::ui::Image>();
    // A dark pill: the toast tints it white, so the white label reads on it.
    image.sprite = engine::SpriteCache::Load("shape:roundrect:#2B2D42:720:110:55");
    // Neither the background nor the label takes raycasts, so the toast does not catch touches
    // meant for what lies below it.
    image.raycastTarget = false;
    auto& textObject = engine::GameObject::Create("text", &bgObject.transform());
    auto& textRect = textObject.AddComponent<engine::ui::RectTransform>();
    textRect.anchorMin = {0, 0};
    textRect.anchorMax = {1, 1};
    textRect.sizeDelta = {0, 0};
    auto& label = textObject.AddComponent<engine::ui::Text>();
    label.fontSize = 44;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    auto& view = toast->AddComponent<ToastNoVideo>();
    // StartShow returns early unless both references are set.
    view.bg = &image;
    view.text = &label;
}

}  // namespace game
