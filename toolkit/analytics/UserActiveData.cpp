/*
 * Keeps the launch and active-day counters across runs as one JSON text in PlayerPrefs. Load turns
 * that text back into a record, CountLaunch moves the counters in memory, and Save has to follow
 * or the launch is forgotten. Dates are plain calendar days: they are written as midnight, and a
 * time of day found on reading is checked and then dropped.
 */
#include "toolkit/analytics/UserActiveData.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/kv/PlayerPrefs.h"

namespace VornToolKit {
namespace {

using namespace std::chrono;

std::string DateText(year_month_day date) {
    char buffer[32];
    // Zero padding keeps each part at the fixed position ParseDate reads: kNever becomes
    // "0001-01-01T00:00:00".
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT00:00:00", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

// Reads exactly `count` digits from `at`: "05" gives 0, then 0 * 10 + 5 = 5. The length test comes
// first, so no character past the end is touched. After a failure `out` may hold a partial number.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// "yyyy-MM-ddTHH:mm:ss" with any fraction or zone after it; the time of day is not kept.
std::optional<year_month_day> ParseDate(std::string_view text) {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    // 19 is the length of "2024-05-01T00:00:00". It is tested before the separators are indexed,
    // which the short-circuiting || relies on.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, m) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, hh) ||
        text[13] != ':' || !Digits(text, 14, 2, mm) || text[16] != ':' || !Digits(text, 17, 2, ss))
        return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // ok() refuses days the calendar lacks, such as 2023-02-29.
    if (!date.ok() || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    return date;
}

// Nothing for a missing key, a fraction (1.0 included), a negative number or one above 2147483647.
std::optional<std::int32_t> Int32(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<std::int64_t>();
    if (v < 0 || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::string UserActiveData::ToJson() const {
    // The ordered variant keeps the insertion order; plain json would sort the keys.
    nlohmann::ordered_json j;
    j["UserActiveSession"] = UserActiveSession;
    j["UserActiveDay"] = UserActiveDay;
    j["LastActiveDateTime"] = DateText(LastActiveDateTime);
    return j.dump();
}

std::optional<UserActiveData> UserActiveData::FromJson(std::string_view json) {
    // With exceptions turned off, broken text yields a discarded value, which is_object() then
    // refuses along with arrays and bare numbers.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto session = Int32(j, "UserActiveSession");
    auto activeDay = Int32(j, "UserActiveDay");
    auto last = j.find("LastActiveDateTime");
    if (!session || !activeDay || last == j.end() || !last->is_string()) return std::nullopt;
    auto date = ParseDate(last->get_ref<const std::string&>());
    if (!date) return std::nullopt;
    return UserActiveData{*session, *activeDay, *date};
}

UserActiveData UserActiveData::Load() {
    // Tells a first launch from a damaged record, so the error below is logged just for text that
    // exists but cannot be read.
    if (!engine::PlayerPrefs::HasKey(kStoreKey)) return {};
    if (auto data = FromJson(engine::PlayerPrefs::GetString(kStoreKey))) return *data;
    engine::log::Error("VornFirebase: the stored \"" + std::string(kStoreKey) +
                       "\" is not a user-active record; counting starts afresh");
    return {};
}

void UserActiveData::Save() const {
    engine::PlayerPrefs::SetString(kStoreKey, ToJson());
}

// A first launch gives session 1, day 0 and both flags. With 2024-05-01 stored, a launch on
// 2024-05-03 adds one day, not two; a second launch that day adds to the sessions alone. Both
// counters stop at the int32 maximum instead of overflowing.
UserActiveData::Change UserActiveData::CountLaunch(year_month_day today) {
    Change change;
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (UserActiveSession < kMax) ++UserActiveSession;
    if (LastActiveDateTime == kNever) {
        change.dayChanged = change.firstOpen = true;
    } else if (sys_days(today) > sys_days(LastActiveDateTime)) {
        if (UserActiveDay < kMax) ++UserActiveDay;
        change.dayChanged = true;
    }
    LastActiveDateTime = today;
    return change;
}

year_month_day UserActiveData::LocalToday() {
    if (Today) return Today();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 4 mean May 2024.
    return year_month_day{year{local.tm_year + 1900},
                          month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace VornToolKit
