/*
 * Reads the clock, formats date patterns and converts between DateTime and second stamps. A
 * reading is one count of seconds with the zone offset already added, so splitting it into fields,
 * finding midnight and adding time are plain arithmetic. The kind is only a label: no conversion
 * here looks at it.
 */
#include "toolkit/common/TimeUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace VornToolKit {
namespace {

double UtcSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct Fields {
    int year, month, day, hour, minute, second, weekday;
};

Fields Split(double wall) {
    // Floor, not truncation, so that a time before 1970 falls in the right second: -0.5 gives
    // 23:59:59 on 31 December 1969.
    std::time_t t = static_cast<std::time_t>(std::floor(wall));
    std::tm tm{};
    gmtime_r(&t, &tm);  // wall seconds carry no zone of their own
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

// Widens with zeros but never cuts: 7 at width 2 gives "07", and 2024 at width 3 stays "2024".
std::string Pad(int v, int width) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Invariant-culture expansions of the standard one-letter patterns.
std::string_view Standard(std::string_view f) {
    if (f == "t") return "HH:mm";
    if (f == "T") return "HH:mm:ss";
    if (f == "d") return "MM/dd/yyyy";
    if (f == "D") return "dddd, dd MMMM yyyy";
    if (f == "g") return "MM/dd/yyyy HH:mm";
    if (f == "G") return "MM/dd/yyyy HH:mm:ss";
    if (f == "s") return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    // An unlisted letter comes back unchanged and is then read as a custom pattern, so a lone "M"
    // prints the month number.
    return f;
}

}  // namespace

DateTime DateTime::UtcNow() { return {UtcSeconds(), DateTimeKind::Utc}; }

DateTime DateTime::Now() {
    std::time_t t = static_cast<std::time_t>(std::floor(UtcSeconds()));
    std::tm tm{};
    localtime_r(&t, &tm);
    // Adding the zone offset turns the UTC count into local wall-clock seconds: two hours east of
    // UTC adds 7200.
    return {UtcSeconds() + static_cast<double>(tm.tm_gmtoff), DateTimeKind::Local};
}

// Walks the pattern in runs of one repeated character, the run length n choosing the form. For 5
// March 2024, "d/M/yyyy" gives "5/3/2024", while "ddd" and "MMM" print the first three letters of
// the name and longer runs the full name.
std::string DateTime::ToString(std::string_view format) const {
    std::string_view f = format.size() == 1 ? Standard(format) : format;
    Fields d = Split(wallSeconds);
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        char c = f[i];
        std::size_t n = 1;
        while (i + n < f.size() && f[i + n] == c) ++n;
        switch (c) {
            case 'd':
                out += n == 1 ? std::to_string(d.day) : n == 2 ? Pad(d.day, 2) : n == 3 ? std::string(kDays[d.weekday], 3) : kDays[d.weekday];
                break;
            case 'M':
                out += n == 1 ? std::to_string(d.month) : n == 2 ? Pad(d.month, 2) : n == 3 ? std::string(kMonths[d.month - 1], 3) : kMonths[d.month - 1];
                break;
            // One or two letters print the year within its century, so "yy" gives "24" for 2024;
            // longer runs print the full year.
            case 'y': out += n <= 2 ? Pad(d.year % 100, static_cast<int>(n)) : Pad(d.year, static_cast<int>(n)); break;
            case 'H': out += Pad(d.hour, static_cast<int>(std::min<std::size_t>(n, 2))); break;
            // Hours 0 and 12 both print as 12 on the twelve-hour clock.
            case 'h': out += Pad(d.hour % 12 == 0 ? 12 : d.hour % 12, static_cast<int>(std::min<std::size_t>(n, 2))); break;
            case 'm': out += Pad(d.minute, static_cast<int>(std::min<std::size_t>(n, 2))); break;
            case 's': out += Pad(d.second, static_cast<int>(std::min<std::size_t>(n, 2))); break;
            case 't': out += n == 1 ? (d.hour < 12 ? "A" : "P") : (d.hour < 12 ? "AM" : "PM"); break;
            case '\'':
            case '"': {
                std::size_t end = f.find(c, i + 1);
                // An unclosed quote takes the rest of the pattern as literal text; i then lands
                // past the end, which stops the loop.
                if (end == std::string_view::npos) end = f.size();
                out += f.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < f.size()) out += f[i + 1];
                i += 2;
                continue;
            // Separators, and letters with no case above, are copied as they stand.
            default: out.append(n, c);
        }
        i += n;
    }
    return out;
}

namespace TimeUtils {

double GetCurrentUnixTimestamp() { return GetUnixTimestampFromDateTime(DateTime::Now()); }

double GetCurrentUnixTimestampWithExtraTime(int weeks, int days, int hours, int minutes, int seconds) {
    // The floating-point factors keep large arguments from overflowing int. One week and one day
    // make 8 * 86400 = 691200 seconds, and negative arguments move the stamp back.
    double extra = (7.0 * weeks + days) * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds;
    return GetCurrentUnixTimestamp() + extra;
}

double GetCurrentDayUnixTimestamp() {
    double now = std::floor(DateTime::Now().wallSeconds);
    // Drops the part since local midnight: 90061 has a remainder of 3661 and gives 86400.
    return now - std::fmod(now, 86400.0);
}

double GetUnixTimestampFromDateTime(const DateTime& target) { return target.wallSeconds - DEFAULT_DATE_UNIX.wallSeconds; }

// Labels the result Local without shifting it, so it undoes GetUnixTimestampFromDateTime for a
// local reading.
DateTime GetDateTimeFromUnixTime(double unixTime) { return DEFAULT_DATE_UNIX.AddSeconds(unixTime); }

std::string GetCurrentDateString(std::string_view format) { return DateTime::Now().ToString(format); }

}  // namespace TimeUtils
}  // namespace VornToolKit
