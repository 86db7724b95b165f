#pragma once
// The "LocalizationData" settings record.
#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/localization/SupportedLanguages.h"

namespace VornToolKit {

struct LocalizationData {
    SupportedLanguages defaultLanguage =
        SupportedLanguages::English;  // first start, unsupported device
    std::int32_t currentLanguage =
        static_cast<std::int32_t>(SupportedLanguages::English);  // authoring only
};

// Languages may be written by number or member name. nullopt, with an error naming `source`,
// when the text is no JSON object; a bad field is reported and keeps its default.
std::optional<LocalizationData> ParseLocalizationData(std::string_view json,
                                                      std::string_view source);

}  // namespace VornToolKit
