/*
 * Checks a name against the rules in order and returns the first reason for refusing it. The empty
 * test must come first, because front() on an empty view is undefined.
 */
#include "sdk/firebase/AnalyticsLimits.h"

namespace sdk::firebase::analytics {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string NameProblem(std::string_view name, std::size_t maxLength) {
    if (name.empty()) return "the name is empty";
    if (name.size() > maxLength)
        return "the name is longer than " + std::to_string(maxLength) + " characters";
    if (!IsLetter(name.front())) return "the name does not start with a letter";
    for (char c : name)
        if (!IsNameCharacter(c))
            return "the name holds characters other than letters, digits and _";
    // Prefixes are compared case-sensitively and with their underscore: "ga_score" is refused,
    // while "game" and "GA_score" pass.
    for (std::string_view prefix : {"firebase_", "google_", "ga_"})
        if (name.starts_with(prefix))
            return "the prefix \"" + std::string(prefix) + "\" is reserved";
    return {};
}

}  // namespace sdk::firebase::analytics
