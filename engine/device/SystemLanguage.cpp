/*
 * Converts SystemLanguage values to and from names and numbers through one table, where a
 * language's number is the index of its name.
 */
#include "engine/device/SystemLanguage.h"

#include <array>

namespace engine {
namespace {

// The order is part of the data: English must stay at index 10 because both lookups cast between
// index and enum value. A moved entry would change the meaning of stored numbers and names without
// any error.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative value becomes a huge index in this cast, so the single upper bound check covers
    // both ends.
    auto i = static_cast<std::size_t>(language);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

std::optional<SystemLanguage> SystemLanguageFromNumber(long long number) {
    // Accepts 0 to 42; -1 and 43 both give nullopt.
    if (number < 0 || number >= static_cast<long long>(kNames.size())) return std::nullopt;
    return static_cast<SystemLanguage>(number);
}

}  // namespace engine
