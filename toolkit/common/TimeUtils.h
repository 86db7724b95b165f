#pragma once
// Time-stamp helpers. A DateTime is a wall-clock reading with its clock kind; the epoch
// DEFAULT_DATE_UNIX is taken in local time, so "now" stamps count local wall-clock seconds.
#include <cstdint>
#include <string>
#include <string_view>

namespace VornToolKit {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
    // Seconds from 1970-01-01 00:00:00 of the same clock kind.
    double wallSeconds = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    static DateTime Now();     // local
    static DateTime UtcNow();
    DateTime AddSeconds(double s) const { return {wallSeconds + s, kind}; }
    // Formats with .NET date patterns: custom ("d/M/yyyy HH:mm:ss") or standard ("t", "T", "d", "g", "G", "s").
    std::string ToString(std::string_view format) const;
};

namespace TimeUtils {

inline constexpr DateTime DEFAULT_DATE_UNIX{0, DateTimeKind::Local};
inline constexpr std::string_view FORMAT_FULL = "d/M/yyyy HH:mm:ss";
inline constexpr std::string_view FORMAT_SHORT = "t";

double GetCurrentUnixTimestamp();
double GetCurrentUnixTimestampWithExtraTime(int weeks, int days, int hours, int minutes, int seconds);
double GetCurrentDayUnixTimestamp();
double GetUnixTimestampFromDateTime(const DateTime& target);
DateTime GetDateTimeFromUnixTime(double unixTime);
std::string GetCurrentDateString(std::string_view format);

}  // namespace TimeUtils
}  // namespace VornToolKit
