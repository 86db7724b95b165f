/*
 * Converts the rating conditions to and from JSON and lists the fields of both settings records
 * for reflection. FromJson starts from a default record and overwrites what the text supplies. The
 * key strings are repeated in the writer, the reader and the reflection list, so a renamed key has
 * to change in all three; text that still uses the old key would then be ignored without an error.
 */
#include "toolkit/common/RateGameData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/resources/Resources.h"

namespace VornToolKit {

// ordered_json keeps the keys in the order assigned here, and rateType goes out as its number, so
// Both is written as 2. With dump()'s default settings, a mainText that is not valid UTF-8 throws.
std::string DisplayConditions::ToJson() const {
    nlohmann::ordered_json j;
    j["useSessionsCount"] = useSessionsCount;
    j["minSessiosnCount"] = minSessiosnCount;
    j["useLevelCount"] = useLevelCount;
    j["firstLevelShowRate"] = firstLevelShowRate;
    j["numberLevelBetweenShowRate"] = numberLevelBetweenShowRate;
    j["levelShowNativeRateAfterRatedSend"] = levelShowNativeRateAfterRatedSend;
    j["mainText"] = mainText;
    j["minStarsToSend"] = minStarsToSend;
    j["rateType"] = static_cast<int>(rateType);
    return j.dump();
}

std::optional<DisplayConditions> DisplayConditions::FromJson(std::string_view json, std::string_view source) {
    auto fail = [&](const std::string& why) -> std::optional<DisplayConditions> {
        engine::log::Error("Rate conditions from " + std::string(source) + ": " + why + "; not used");
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value and takes the
    // same failure path as a JSON array or a bare number.
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    DisplayConditions c;
    // True means the key is absent or its value was stored in out; false means the wrong kind,
    // with out left untouched.
    auto flag = [&](const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    auto number = [&](const char* key, std::int32_t& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number_integer()) return false;
        // Read as 64 bits first so that 3000000000 is rejected instead of wrapping to a negative
        // setting. A value such as 4.0 has already failed above, because the parser keeps it as a
        // floating-point number.
        const auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    };
    for (auto [key, out] : {std::pair{"useSessionsCount", &c.useSessionsCount}, {"useLevelCount", &c.useLevelCount}})
        if (!flag(key, *out)) return fail(std::string("\"") + key + "\" is not a boolean");
    for (auto [key, out] : {std::pair{"minSessiosnCount", &c.minSessiosnCount},
                            {"firstLevelShowRate", &c.firstLevelShowRate},
                            {"numberLevelBetweenShowRate", &c.numberLevelBetweenShowRate},
                            {"levelShowNativeRateAfterRatedSend", &c.levelShowNativeRateAfterRatedSend},
                            {"minStarsToSend", &c.minStarsToSend}})
        if (!number(key, *out)) return fail(std::string("\"") + key + "\" is not a 32-bit integer");
    if (auto it = j.find("mainText"); it != j.end()) {
        if (!it->is_string()) return fail("\"mainText\" is not a text");
        c.mainText = it->get<std::string>();
    }
    // Starts from the default so that an absent key passes the range check, which comes before the
    // cast so that 3 never becomes a RateType.
    std::int32_t type = static_cast<std::int32_t>(c.rateType);
    if (!number("rateType", type) || type < 0 || type > 2) return fail("\"rateType\" is not 0, 1 or 2");
    c.rateType = static_cast<RateType>(type);
    return c;
}

VORN_REFLECT(DisplayConditions) {
    r.Field("useSessionsCount", &DisplayConditions::useSessionsCount);
    r.Field("minSessiosnCount", &DisplayConditions::minSessiosnCount);
    r.Field("useLevelCount", &DisplayConditions::useLevelCount);
    r.Field("firstLevelShowRate", &DisplayConditions::firstLevelShowRate);
    r.Field("numberLevelBetweenShowRate", &DisplayConditions::numberLevelBetweenShowRate);
    r.Field("levelShowNativeRateAfterRatedSend", &DisplayConditions::levelShowNativeRateAfterRatedSend);
    r.Field("mainText", &DisplayConditions::mainText);
    r.Field("minStarsToSend", &DisplayConditions::minStarsToSend);
    r.Field("rateType", &DisplayConditions::rateType);
}

VORN_REFLECT(RateGameData) {
    r.Field("ratePopupCanvas", &RateGameData::ratePopupCanvas);
    r.Field("popupSceneObject", &RateGameData::popupSceneObject);
    r.Field("displayConditions", &RateGameData::displayConditions);
    r.Field("applicationId", &RateGameData::applicationId);
}

}  // namespace VornToolKit
