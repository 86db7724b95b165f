#pragma once
// An AdMob native advert loader and holder for one placement kind. The three controllers share
// this logic and differ only in where their unit id comes from, their availability test, their
// slot limit and their log texts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "toolkit/ads/AdRecords.h"
#include "toolkit/ads/AdTypes.h"
#include "toolkit/ads/MainThreadQueue.h"

namespace sdk::admob { class NativeAd; }

namespace VornToolKit {

class NativeAdController : public engine::Behaviour {
  public:
    int maxRetryCount = 1;
    float waitAdditionRetryLoadAd = 0;
    std::optional<NativeAdData> currentNativeAd;
    std::string nativeId;
    int currentRetryNativeAd = 0;
    bool nativeAdFailedToLoad = false;
    bool nativeAdReady = false;
    bool isNativeAdLoading = false;
    float reloadTimeOfNativeAd = 30;
    bool isLockReloadNatve = false;
    std::string consent, ccpaConsent, designedForFamilies;
    std::vector<NativeAdComponentType> ListNativeAdComponentTypes;

    NativeAdController();
    ~NativeAdController() override;

    void SetConsent(std::string consent, std::string ccpaConsent, std::string designedForFamilies);
    void LoadNativeAd();
    virtual bool IsNativeAdAvailable();
    std::optional<NativeAdData> GetNativeAdData();
    void NativeAdRegisterViewObject(NativeAdComponentType type, engine::GameObject& view);
    void NativeAdRegisterViewObject(engine::GameObject& view);
    bool HasAd() const { return nativeAd_ != nullptr; }

    void Update() override;
    void OnDestroy() override;

    struct Texts {
        const char* request;
        const char* loaded;
        const char* failed;
        const char* retry;
        const char* opening;
        const char* click;
        const char* closed;
    };

  protected:
    // The unit id when not yet taken; empty means "do not load".
    virtual std::string TakeUnitId() { return nativeId; }
    virtual const Texts& LogTexts() const = 0;
    // Highest component slot number that may be registered.
    virtual int SlotLimit() const { return 6; }
    virtual void AfterLoaded() {}
    bool WithinSlots() const;

  private:
    class Listener;
    AdEventData Record(bool withSource) const;
    void OnLoaded(std::unique_ptr<sdk::admob::NativeAd> ad);
    void OnFailed(const std::string& message);
    void DestroyAd();
    bool idTaken_ = false;
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<sdk::admob::NativeAd> nativeAd_;
};

// Slides in at the bottom; the player can collapse it. Unit id: the game configuration's
// nativeCollapID.
class NativeCollapAdController : public NativeAdController {
  public:
    static inline engine::Ref<NativeCollapAdController> instance;
    void Awake() override;

  protected:
    std::string TakeUnitId() override;
    const Texts& LogTexts() const override;
};

// Full-screen native interstitial; its unit id is set on its scene object.
class NativeInterAdController : public NativeAdController {
  public:
    static inline engine::Ref<NativeInterAdController> instance;
    bool IsNativeAdAvailable() override;
    void Awake() override;

  protected:
    const Texts& LogTexts() const override;
};

// Menu panels. Unit id: the game configuration's nativeMenuID.
class NativeMenuAdController : public NativeAdController {
  public:
    static inline engine::Ref<NativeMenuAdController> instance;
    engine::Event<> OnNativeLoaded;
    bool IsNativeAdAvailable() override;
    void Awake() override;

  protected:
    std::string TakeUnitId() override;
    const Texts& LogTexts() const override;
    int SlotLimit() const override { return 7; }
    void AfterLoaded() override { OnNativeLoaded.Invoke(); }
};

}  // namespace VornToolKit
