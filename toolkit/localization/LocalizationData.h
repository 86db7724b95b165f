#pragma once
// The "LocalizationData" settings record.
#include <cstdint>
#include <optional>

#include "toolkit/localization/SupportedLanguages.h"

namespace VornToolKit {

struct LocalizationData {
    SupportedLanguages defaultLanguage =
        SupportedLanguages::English;  // first start, unsupported device
    std::int32_t currentLanguage =
        static_cast<std::int32_t>(SupportedLanguages::English);  // authoring only
};

// The "LocalizationData" record; nothing when it cannot be read (the loader says why). A default
// language outside the supported ones is reported and replaced by English.
std::optional<LocalizationData> LoadLocalizationData();

}  // namespace VornToolKit
