#pragma once
// The native advert panels: each draws a native advert from its parts (picture, icon, AdChoices
// logo, headline, advertiser, call to action, rating) in the game's own UI. They hide while a
// full-screen advert is up and come back after it.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "toolkit/ads/AdRecords.h"

namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

namespace VornToolKit {

class NativePanel : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> ContainerObj;
    engine::Ref<engine::ui::RawImage> ContentImage, IconLogoImage, IconAdChoicesImage;
    engine::Ref<engine::ui::Text> HeadLineText, CallToActionText, AdvertiserText;
    engine::Ref<engine::ui::Text> BodyText;  // optional: layouts with room show the body
    std::optional<NativeAdData> currentData;

    // Puts currentData into the views, registers the container and shows it.
    void FillData();
    virtual void Show();
    virtual void Hide();

  protected:
    // Registers the container with whoever holds the advert.
    virtual void RegisterContainer(engine::GameObject& container) = 0;
    virtual void AfterFill() {}
    bool HasContent() const { return currentData.has_value(); }
    // Full-screen adverts hide the panel (`onShow`) and bring it back (`onHide`); by default
    // Hide and Show.
    void SubscribeFullScreen(std::function<void()> onShow = {}, std::function<void()> onHide = {});
    void UnsubscribeFullScreen();
    void SubscribeRemoveAds(std::function<void()> onRemoved);
    void UnsubscribeRemoveAds();

  private:
    engine::EventHandle adShow_ = 0, adHide_ = 0, removeAds_ = 0;
};

// Slides in at the bottom; the player may collapse it with its close button.
class NativeCollapPanel : public NativePanel {
  public:
    engine::Ref<engine::ui::Button> btnClose;
    bool allowControllBanner = true;
    bool showMrecAdmobOnHide = true;
    bool isCollap = false;

    void Close();
    void Show() override;
    void Hide() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void RegisterContainer(engine::GameObject& container) override;
    void AfterFill() override;

  private:
    engine::Routine CloseButtonDelay();
    engine::Vec2 anchoredPosition_;
    engine::Vec2 pictureSize_;
    engine::RoutineHandle closeDelay_;
};

// The full-screen native interstitial; the game is paused while it is up.
class NativeInterPanel : public NativePanel {
  public:
    engine::Ref<engine::ui::Button> buttonClose;
    bool isPausing = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void RegisterContainer(engine::GameObject& container) override;
    void AfterFill() override;

  private:
    engine::Vec2 pictureSize_;
    bool paused_ = false;
};

// A native advert in a menu, with its rating.
class NativeMenuPanel : public NativePanel {
  public:
    engine::Ref<engine::ui::Text> RatingText;
    engine::Ref<engine::GameObject> StoreObj, StoreIcon;  // not used

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void RegisterContainer(engine::GameObject& container) override;
    void AfterFill() override;
    // Where the content comes from and what announces new content.
    virtual std::optional<NativeAdData> TakeContent();
    // Calls onLoaded when new content can be taken; returns what undoes it.
    virtual std::function<void()> SubscribeLoaded(std::function<void()> onLoaded);
    virtual bool HidesBehindPopups() const { return true; }
    virtual bool ReportsCallShow() const { return true; }

  private:
    std::function<void()> unsubscribeLoaded_, unsubscribePopups_;
};

// The generic panel: content through the mediation core at a placement.
class NativeAdPanel : public NativeMenuPanel {
  public:
    std::string AdsPosition;
    bool enableCustomSize = false;  // not used

  protected:
    void RegisterContainer(engine::GameObject& container) override;
    std::optional<NativeAdData> TakeContent() override;
    std::function<void()> SubscribeLoaded(std::function<void()> onLoaded) override;
    bool HidesBehindPopups() const override { return false; }
    bool ReportsCallShow() const override { return false; }
};

}  // namespace VornToolKit
