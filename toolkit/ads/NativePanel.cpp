/*
 * Fills the shared views from currentData, switches the container on and off, and keeps the event
 * subscriptions. A derived panel sets currentData and calls FillData, which writes the views, lets
 * AfterFill adjust them, registers the container and ends in Show. A subscription handle of 0
 * means not subscribed. The default callbacks capture the panel itself, so it must unsubscribe
 * before it goes away.
 */
#include "toolkit/ads/NativePanel.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "toolkit/ads/Advertisements.h"

namespace VornToolKit {

namespace {

// When the sprite cannot be loaded, the image keeps what it showed before.
void Put(engine::ui::RawImage& image, const std::string& key) {
    if (auto sprite = engine::SpriteCache::Load(key)) image.SetSprite(*sprite);
}

}  // namespace

VORN_REFLECT(NativePanel) {
    r.Field("ContainerObj", &NativePanel::ContainerObj);
    r.Field("ContentImage", &NativePanel::ContentImage);
    r.Field("IconLogoImage", &NativePanel::IconLogoImage);
    r.Field("IconAdChoicesImage", &NativePanel::IconAdChoicesImage);
    r.Field("HeadLineText", &NativePanel::HeadLineText);
    r.Field("CallToActionText", &NativePanel::CallToActionText);
    r.Field("AdvertiserText", &NativePanel::AdvertiserText);
    r.Field("BodyText", &NativePanel::BodyText);
}

// With no content it returns at once and does not reach Show, so the container stays as it was. An
// exception is logged and Show still runs, leaving the views partly filled and, if it came before
// that step, the container unregistered.
void NativePanel::FillData() {
    try {
        if (!currentData) return;
        const NativeAdData& data = *currentData;
        // Only the first picture is used. With none, the view keeps its earlier texture and
        // colour.
        if (auto* content = ContentImage.get(); content && !data.ImageTextures.empty()) {
            Put(*content, data.ImageTextures.front());
            content->color = engine::Color::white();
        }
        if (auto* icon = IconLogoImage.get()) {
            if (!data.IconTexture.empty()) {
                Put(*icon, data.IconTexture);
                icon->SetEnabled(true);
            } else {
                // Only the icon's image component is switched off here, while the AdChoices logo
                // below has its whole object switched.
                icon->SetEnabled(false);
            }
        }
        if (auto* choices = IconAdChoicesImage.get()) {
            const bool has = !data.IconAdChoicesTexture.empty();
            if (has) Put(*choices, data.IconAdChoicesTexture);
            choices->gameObject().SetActive(has);
        }
        if (auto* t = HeadLineText.get()) t->text = data.HeadlineText;
        if (auto* t = AdvertiserText.get()) t->text = data.AdvertiserText;
        if (auto* t = BodyText.get()) t->text = data.BodyText;
        if (auto* t = CallToActionText.get())
            t->text = data.CallToActionText.empty() ? "INSTALL" : data.CallToActionText;
        // AfterFill comes before registration, so the container is registered with its final texts
        // and picture size.
        AfterFill();
        if (auto* container = ContainerObj.get()) RegisterContainer(*container);
    } catch (const std::exception& e) {
        engine::log::Warning(std::string("Native panel: ") + e.what());
    }
    Show();
}

// Does nothing without content, which lets event callbacks call it at any time.
void NativePanel::Show() {
    if (auto* container = ContainerObj.get(); container && HasContent()) container->SetActive(true);
}

void NativePanel::Hide() {
    if (auto* container = ContainerObj.get()) container->SetActive(false);
}

void NativePanel::SubscribeFullScreen(std::function<void()> onShow, std::function<void()> onHide) {
    Advertisements* ads = Advertisements::instance.get();
    // Both handles are added together, so testing adShow_ is enough to keep a second call from
    // subscribing twice.
    if (!ads || adShow_) return;
    // Hide and Show are virtual, so these defaults reach a derived panel's overrides.
    if (!onShow) onShow = [this] { Hide(); };
    if (!onHide) onHide = [this] { Show(); };
    adShow_ = ads->OnAdShow.Add([onShow](SupportedAdTypes) { onShow(); });
    adHide_ = ads->OnAdHide.Add([onHide](SupportedAdTypes) { onHide(); });
}

void NativePanel::UnsubscribeFullScreen() {
    if (Advertisements* ads = Advertisements::instance.get()) {
        ads->OnAdShow.Remove(adShow_);
        ads->OnAdHide.Remove(adHide_);
    }
    // The handles are cleared even when Advertisements is gone; otherwise a later subscribe would
    // be refused.
    adShow_ = adHide_ = 0;
}

void NativePanel::SubscribeRemoveAds(std::function<void()> onRemoved) {
    Advertisements* ads = Advertisements::instance.get();
    // A second call while subscribed is ignored, and the first callback stays in place.
    if (!ads || removeAds_) return;
    removeAds_ = ads->OnRemoveAdsSuccess.Add(std::move(onRemoved));
}

void NativePanel::UnsubscribeRemoveAds() {
    if (Advertisements* ads = Advertisements::instance.get()) ads->OnRemoveAdsSuccess.Remove(removeAds_);
    removeAds_ = 0;
}

}  // namespace VornToolKit
