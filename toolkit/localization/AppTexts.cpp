/*
 * Builds blank rows for the text table and brings existing rows to the full set of supported
 * languages in ascending order.
 */
#include "toolkit/localization/AppTexts.h"

#include <algorithm>

namespace VornToolKit {

TranslatedWord TranslatedWord::ForLanguages(std::span<const SupportedLanguages> languages) {
    TranslatedWord row;
    for (SupportedLanguages language : languages) row.translations.push_back({language, {}});
    return row;
}

void Normalise(AllAppTexts& table) {
    for (TranslatedWord& row : table.allText) {
        auto& entries = row.translations;
        // Parsed JSON may carry any 32-bit number as a language, because the reader casts it
        // without a membership check.
        std::erase_if(entries, [](const Translation& t) {
            return !IsSupportedLanguage(static_cast<std::int32_t>(t.language));
        });
        for (SupportedLanguages language : kSupportedLanguages) {
            const bool present =
                std::any_of(entries.begin(), entries.end(),
                            [&](const Translation& t) { return t.language == language; });
            if (!present) entries.push_back({language, {}});
        }
        // Repeated entries of one language are kept; stability leaves the earlier one first, where
        // a first-match search finds it.
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const Translation& a, const Translation& b) { return a.language < b.language; });
    }
}

}  // namespace VornToolKit
