#include "toolkit/localization/LocalizationData.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace VornToolKit {

VORN_REFLECT(LocalizationData) {
    r.Field("defaultLanguage", &LocalizationData::defaultLanguage);
    r.Field("currentLanguage", &LocalizationData::currentLanguage);
}

std::optional<LocalizationData> ParseLocalizationData(std::string_view text,
                                                      std::string_view source) {
    using nlohmann::json;
    const std::string where(source);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        engine::log::Error(where + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        engine::log::Error(where + ": expected a JSON object");
        return std::nullopt;
    }
    LocalizationData data;
    if (auto it = root.find("defaultLanguage"); it != root.end()) {
        std::optional<SupportedLanguages> language;
        if (it->is_string())
            language = engine::EnumTryParse<SupportedLanguages>(it->get<std::string>(), true);
        if (it->is_number_integer() && std::in_range<std::int32_t>(it->get<std::int64_t>()))
            language = static_cast<SupportedLanguages>(it->get<std::int64_t>());
        if (language && IsSupportedLanguage(static_cast<std::int32_t>(*language)))
            data.defaultLanguage = *language;
        else
            engine::log::Error(where + ": /defaultLanguage: " + it->dump() +
                               " is not a supported language; using " +
                               engine::EnumToString(data.defaultLanguage));
    }
    if (auto it = root.find("currentLanguage"); it != root.end()) {
        if (it->is_number_integer() && std::in_range<std::int32_t>(it->get<std::int64_t>()))
            data.currentLanguage = it->get<std::int32_t>();
        else
            engine::log::Error(where + ": /currentLanguage: expected a 32-bit integer");
    }
    return data;
}

}  // namespace VornToolKit
