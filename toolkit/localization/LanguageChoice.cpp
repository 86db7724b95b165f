/*
 * Picks the start language and steps through the supported ones by position in
 * kSupportedLanguages, keeping no state of its own.
 */
#include "toolkit/localization/LanguageChoice.h"

namespace VornToolKit {
namespace {

// Adding kLanguageCount before the remainder keeps the index from going negative: with 14
// languages, slot 0 and delta -1 give (0 - 1 + 14) % 14 = 13, the last one.
SupportedLanguages Step(SupportedLanguages language, int delta) {
    const int slot = LanguageSlot(language);
    if (slot < 0) return language;
    return kSupportedLanguages[(slot + delta + kLanguageCount) % kLanguageCount];
}

}  // namespace

SupportedLanguages ChooseStartLanguage(std::int32_t saved, std::int32_t deviceLanguage,
                                       SupportedLanguages fallback) {
    if (IsSupportedLanguage(saved)) return static_cast<SupportedLanguages>(saved);
    if (IsSupportedLanguage(deviceLanguage)) return static_cast<SupportedLanguages>(deviceLanguage);
    return fallback;
}

SupportedLanguages LanguageAfter(SupportedLanguages language) {
    return Step(language, 1);
}
SupportedLanguages LanguageBefore(SupportedLanguages language) {
    return Step(language, -1);
}

}  // namespace VornToolKit
