/*
 * Fills and animates an end-of-level popup once its screenshot is in. Start packs the whole
 * opening into one closure and gives it to the level root with the picture, or runs it at once
 * when either is missing, so the text and buttons appear in both cases.
 */
#include "game/popups/ScreenshotReveal.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/ShellScreens.h"

namespace game {

namespace {
constexpr float kPictureSize = 435;
constexpr float kGrow = 0.3f, kStagger = 0.2f, kFirstScale = 0.3f;
}  // namespace

void ScreenshotReveal::Start(std::function<std::string()> closingText) {
    // The closure may run after this struct is gone, as PopupWin calls Start on a temporary, so it
    // holds its own Refs and checks each one when it runs.
    auto reveal = [picture = engine::Ref<engine::ui::Image>(picture), text = engine::Ref<engine::ui::Text>(text),
                   buttons = std::vector<engine::Ref<engine::ui::Button>>(buttons.begin(), buttons.end()), anim = engine::Ref<engine::Behaviour>(animBtnNext),
                   closingText = std::move(closingText)] {
        screens::AllowAppOpenWhenAppPause(true);
        if (auto* p = picture.get())
            if (auto* rect = p->rectTransform()) rect->SetSize({kPictureSize, kPictureSize});
        if (auto* t = text.get()) t->text = closingText ? closingText() : std::string();
        // Kept off while the buttons grow; the last button's tween turns it on.
        if (auto* a = anim.get()) a->SetEnabled(false);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            auto* b = buttons[i].get();
            if (!b) continue;
            auto& t = b->transform();
            engine::Tweens::Kill(t);
            t.SetLocalScale(engine::Vec3::one() * (i == 0 ? kFirstScale : 0.f));
            // With two buttons the delays are 0 and 0.2 s, so the second is fully grown at 0.5 s.
            auto tween = engine::DOScale(t, engine::Vec3::one(), kGrow)
                             .SetEase(engine::Ease::Linear)
                             .SetDelay(kStagger * static_cast<float>(i));
            if (i + 1 == buttons.size())
                tween.OnComplete([anim] {
                    if (auto* a = anim.get()) a->SetEnabled(true);
                });
        }
    };
    auto* root = LevelLoader::instance.get();
    auto* image = picture;
    if (root && image)
        root->ScreenShotLevelSprite(*image, reveal);
    else
        reveal();
}

}  // namespace game
