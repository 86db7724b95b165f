// The core's native operations: the native waterfall picks the adapter whose content is used.
#include "engine/core/Log.h"
#include "toolkit/ads/Advertisements.h"

namespace VornToolKit {
namespace {
// Native content is served by one adapter at a time. GetNativeData runs the waterfall and
// remembers its pick in currentNativeAdvertiser; later calls for content or view registration go
// to that pick without choosing again, so GetNativeData has to come first. Without a pick they
// return nothing or log this warning.
constexpr const char* kNoNative = "[Error] Current Native Advertiser NULL";
}

std::optional<NativeAdData> Advertisements::GetNativeData(std::string_view position) {
    positionShowNativeAd = position;
    ICustomAds* adapter = UseOrder(nativeAdvertisers, SupportedAdTypes::Native);
    // Stored even when null, so a failed selection also clears the earlier pick.
    currentNativeAdvertiser = adapter;
    if (!adapter) return std::nullopt;
    return adapter->GetNativeAdData();
}

std::optional<NativeAdData> Advertisements::GetCurrentNativeData() {
    ICustomAds* current = currentNativeAdvertiser.get();
    return current ? current->GetNativeAdData() : std::nullopt;
}

// Runs the waterfall but does not store the result, so asking never changes which adapter the
// registered views belong to.
bool Advertisements::IsNativeAdReady() {
    ICustomAds* adapter = UseOrder(nativeAdvertisers, SupportedAdTypes::Native);
    return adapter && adapter->IsNativeAdAvailable();
}

// A remembered adapter is the only one asked to load. Without one, each listed adapter that still
// exists is asked, so that a later selection has candidates.
void Advertisements::LoadNativeAd() {
    if (ICustomAds* current = currentNativeAdvertiser.get()) {
        current->LoadNativeAd();
        return;
    }
    // The list holds indexes into allAdvertisers, not adapters.
    for (std::size_t i : nativeAdvertisers)
        if (auto* a = allAdvertisers[i].advertiserScript.get()) a->LoadNativeAd();
    engine::log::Warning(kNoNative);
}

void Advertisements::NativeAdRegisterViewObject(NativeAdComponentType type, engine::GameObject& view) {
    if (ICustomAds* current = currentNativeAdvertiser.get())
        current->NativeAdRegisterViewObject(type, view);
    else
        engine::log::Warning(kNoNative);
}

void Advertisements::NativeAdRegisterViewObject(engine::GameObject& view) {
    if (ICustomAds* current = currentNativeAdvertiser.get())
        current->NativeAdRegisterViewObject(view);
    else
        engine::log::Warning(kNoNative);
}

}  // namespace VornToolKit
