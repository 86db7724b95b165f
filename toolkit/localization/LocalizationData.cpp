/*
 * Registers the settings record's fields and loads it, repairing an unsupported default language
 * on the way.
 */
#include "toolkit/localization/LocalizationData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/resources/Resources.h"

namespace VornToolKit {

VORN_REFLECT(LocalizationData) {
    r.Field("defaultLanguage", &LocalizationData::defaultLanguage);
    r.Field("currentLanguage", &LocalizationData::currentLanguage);
}

std::optional<LocalizationData> LoadLocalizationData() {
    auto record = engine::Resources::LoadRecord<LocalizationData>("LocalizationData");
    if (!record) return std::nullopt;
    LocalizationData data = *record;
    auto number = static_cast<std::int32_t>(data.defaultLanguage);
    // The stored number may be outside the enum's members. It is repaired here because
    // LocalizationCore uses defaultLanguage as its last fallback, and SetCurrentLanguage would
    // refuse an unsupported one.
    if (!IsSupportedLanguage(number)) {
        engine::log::Error("LocalizationData: /defaultLanguage: " + std::to_string(number) +
                           " is not a supported language; using English");
        data.defaultLanguage = SupportedLanguages::English;
    }
    return data;
}

}  // namespace VornToolKit
