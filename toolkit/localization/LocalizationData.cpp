#include "toolkit/localization/LocalizationData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace VornToolKit {

std::optional<LocalizationData> ParseLocalizationData(std::string_view text, std::string_view source) {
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
        if (it->is_string()) language = TryParseSupportedLanguages(it->get<std::string>(), true);
        if (it->is_number_integer()) {
            const auto code = it->get<std::int64_t>();
            if (code > 0 && code <= std::numeric_limits<std::int32_t>::max() &&
                IsSupportedLanguage(static_cast<std::int32_t>(code)))
                language = static_cast<SupportedLanguages>(code);
        }
        if (language)
            data.defaultLanguage = *language;
        else
            engine::log::Error(where + ": /defaultLanguage: " + it->dump() + " is not a supported language; using " +
                               std::string(ToString(data.defaultLanguage)));
    }
    if (auto it = root.find("currentLanguage"); it != root.end()) {
        if (it->is_number_integer() && *it >= std::numeric_limits<std::int32_t>::min() &&
            *it <= std::numeric_limits<std::int32_t>::max())
            data.currentLanguage = it->get<std::int32_t>();
        else
            engine::log::Error(where + ": /currentLanguage: expected a 32-bit integer");
    }
    return data;
}

}  // namespace VornToolKit
