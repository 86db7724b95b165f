#pragma once
// Launch and active-day counters, kept in the store as JSON under "VornFirebaseUserActive".
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VornToolKit {

struct UserActiveData {
    static constexpr std::string_view kStoreKey = "VornFirebaseUserActive";
    // The minimum date: never launched.
    static constexpr std::chrono::year_month_day kNever{std::chrono::year{1}, std::chrono::January,
                                                        std::chrono::day{1}};

    std::int32_t UserActiveSession = 0;  // launches
    std::int32_t UserActiveDay = 0;      // later calendar days with a launch; 0 on the first day
    std::chrono::year_month_day LastActiveDateTime = kNever;

    // {"UserActiveSession":1,"UserActiveDay":0,"LastActiveDateTime":"2024-05-01T00:00:00"}
    std::string ToJson() const;
    // Nothing when the text is not such a record.
    static std::optional<UserActiveData> FromJson(std::string_view json);

    // The stored record; a new one when it is missing, and (logged) when it is damaged.
    static UserActiveData Load();
    void Save() const;

    struct Change {
        bool dayChanged = false;
        bool firstOpen = false;
    };
    // Counts a launch on `today`.
    Change CountLaunch(std::chrono::year_month_day today);

    // The local calendar date; replaceable so that tests can move the calendar.
    static inline std::function<std::chrono::year_month_day()> Today;
    static std::chrono::year_month_day LocalToday();
};

}  // namespace VornToolKit
