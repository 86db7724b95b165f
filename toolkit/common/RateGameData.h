#pragma once
// The rating flow's authored settings (resource "RateGameData") and the conditions record, which
// is also the JSON form of the remote value "rate_order" (keys are the field names).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Enum.h"

namespace engine {
class Template;
}

namespace VornToolKit {

enum class RateType { RateLocal = 0, RateNative = 1, Both = 2 };
enum class RateOptions { Rated = 0, NotNow = 1, Never = 2, NativeSuccess = 3, NativeFailed = 4 };

struct DisplayConditions {
    bool useSessionsCount = false;
    std::int32_t minSessiosnCount = 0;
    bool useLevelCount = false;
    std::int32_t firstLevelShowRate = 0;
    std::int32_t numberLevelBetweenShowRate = 0;
    std::int32_t levelShowNativeRateAfterRatedSend = 0;
    std::string mainText = "What do you think about this game?";
    std::int32_t minStarsToSend = 4;
    RateType rateType = RateType::RateLocal;

    std::string ToJson() const;
    // Nothing (logged, naming `source`) when the text is not a JSON object of these fields with
    // the right kinds; absent keys keep their defaults.
    static std::optional<DisplayConditions> FromJson(std::string_view json, std::string_view source);
};

struct RateGameData {
    std::shared_ptr<const engine::Template> ratePopupCanvas;
    std::shared_ptr<const engine::Template> popupSceneObject;
    DisplayConditions displayConditions;
    // Whose store page a good rating opens.
    std::string applicationId = "com.vorn.game";

    // The authored conditions as JSON: the default of "rate_order".
    std::string GetDefaultConfig() const { return displayConditions.ToJson(); }
};

}  // namespace VornToolKit

template <>
struct engine::EnumNames<VornToolKit::RateType> {
    using E = VornToolKit::RateType;
    static constexpr engine::EnumMember<E> members[] = {
        {E::RateLocal, "RateLocal"}, {E::RateNative, "RateNative"}, {E::Both, "Both"}};
};

template <>
struct engine::EnumNames<VornToolKit::RateOptions> {
    using E = VornToolKit::RateOptions;
    static constexpr engine::EnumMember<E> members[] = {{E::Rated, "Rated"},
                                                        {E::NotNow, "NotNow"},
                                                        {E::Never, "Never"},
                                                        {E::NativeSuccess, "NativeSuccess"},
                                                        {E::NativeFailed, "NativeFailed"}};
};
