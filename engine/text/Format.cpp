/*
 * Expands composite format strings in one left-to-right scan. FormatList copies the plain text
 * between braces, ReadItem cuts each item into index, alignment and specifier, FormatValue lays
 * out the argument, and AppendAligned pads the result. A failed step does not stop the scan: the
 * item's own text goes out instead, and the first problem found is handed to ReportOnce after the
 * loop. The set of reported formats is the only state kept between calls, and a mutex guards it.
 */
#include "engine/text/Format.h"

#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace engine::text {
namespace {

// .NET refuses indexes and alignments from a million on.
constexpr std::size_t kLimit = 1'000'000;
// Texts already reported; bounded so a stream of generated formats cannot grow it forever.
constexpr std::size_t kMaxReported = 256;

// The lock covers only the set, so logging runs outside it. Once 256 formats are stored, a new one
// is no longer remembered and is logged on every call.
void ReportOnce(std::string_view format, const std::string& problem) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        std::lock_guard lock(mutex);
        if (reported.contains(format)) return;
        if (reported.size() < kMaxReported) reported.emplace(format);
    }
    log::Error("Format \"" + std::string(format) + "\": " + problem + "; item left as written");
}

struct Item {
    std::size_t index = 0;
    long alignment = 0;
    std::string_view specifier;
    std::size_t end = 0;  // one past the closing brace
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipSpaces(std::string_view f, std::size_t i) {
    while (i < f.size() && f[i] == ' ') ++i;
    return i;
}

// Leaves i after the last digit read. The limit is tested after each digit, so n never gets near
// overflow: 999999 passes, 1000000 gives nothing.
std::optional<std::size_t> Number(std::string_view f, std::size_t& i) {
    if (i >= f.size() || !IsDigit(f[i])) return std::nullopt;
    std::size_t n = 0;
    for (; i < f.size() && IsDigit(f[i]); ++i) {
        n = n * 10 + static_cast<std::size_t>(f[i] - '0');
        if (n >= kLimit) return std::nullopt;
    }
    return n;
}

// Reads "{index[,alignment][:specifier]}" starting at the opening brace.
std::optional<Item> ReadItem(std::string_view f, std::size_t open) {
    // For "{0,-8:F2}" this yields index 0, alignment -8 and specifier "F2". Spaces may follow the
    // index and surround the width, but not precede the index or split '-' from its digits.
    Item item;
    std::size_t i = open + 1;
    const auto index = Number(f, i);
    if (!index) return std::nullopt;
    item.index = *index;
    i = SkipSpaces(f, i);
    if (i < f.size() && f[i] == ',') {
        i = SkipSpaces(f, i + 1);
        const bool left = i < f.size() && f[i] == '-';
        if (left) ++i;
        const auto width = Number(f, i);
        if (!width) return std::nullopt;
        item.alignment = left ? -static_cast<long>(*width) : static_cast<long>(*width);
        i = SkipSpaces(f, i);
    }
    if (i < f.size() && f[i] == ':') {
        // The first brace ends the specifier, so "{0:F2}}}" is an item followed by a literal '}';
        // an opening brace inside makes the item malformed.
        const auto close = f.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || f[close] == '{') return std::nullopt;
        item.specifier = f.substr(i + 1, close - i - 1);
        i = close;
    }
    if (i >= f.size() || f[i] != '}') return std::nullopt;
    item.end = i + 1;
    return item;
}

void AppendAligned(std::string& out, const std::string& value, long alignment) {
    const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t pad = width > value.size() ? width - value.size() : 0;
    if (alignment > 0) out.append(pad, ' ');
    out += value;
    if (alignment < 0) out.append(pad, ' ');
}

// Where a broken item ends: its closing brace, or the end of the text.
std::size_t BrokenEnd(std::string_view f, std::size_t open) {
    const auto close = f.find('}', open + 1);
    return close == std::string_view::npos ? f.size() : close + 1;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    std::string problem;
    std::size_t i = 0;
    while (i < format.size()) {
        const auto brace = format.find_first_of("{}", i);
        out.append(
            format.substr(i, brace == std::string_view::npos ? std::string_view::npos : brace - i));
        if (brace == std::string_view::npos) break;
        i = brace;
        // Doubled braces are taken before items, so "{{{0}}}" with 5 gives "{5}".
        if (i + 1 < format.size() && format[i + 1] == format[i]) {
            out += format[i];
            i += 2;
            continue;
        }
        if (format[i] == '}') {
            if (problem.empty()) problem = "unmatched '}' at " + std::to_string(i);
            out += '}';
            ++i;
            continue;
        }
        const auto item = ReadItem(format, i);
        // Stays empty when any check below fails, and that alone decides whether the formatted
        // value or the item's original text is written.
        std::optional<std::string> value;
        if (!item) {
            if (problem.empty()) problem = "malformed item at " + std::to_string(i);
        } else if (item->index >= args.size()) {
            if (problem.empty()) {
                problem = "no argument " + std::to_string(item->index) + " (" +
                          std::to_string(args.size()) + " given)";
            }
        } else if (!(value = FormatValue(args[item->index], item->specifier))) {
            if (problem.empty()) {
                problem = "specifier \"" + std::string(item->specifier) +
                          "\" does not apply to argument " + std::to_string(item->index);
            }
        }
        const std::size_t end = item ? item->end : BrokenEnd(format, i);
        if (value) {
            AppendAligned(out, *value, item->alignment);
        } else {
            out.append(format.substr(i, end - i));
        }
        i = end;
    }
    if (!problem.empty()) ReportOnce(format, problem);
    return out;
}

std::string ToString(const FormatArg& value) {
    // The dereference relies on the empty specifier: ParseSpecifier turns it into letter 0, which
    // both number layouts accept, and the other kinds ignore specifiers.
    return *FormatValue(value, {});
}

}  // namespace engine::text
