/*
 * Indexes the table in two steps: Load maps id numbers to rows, and SetLanguage maps them to the
 * texts of one language.
 */
#include "toolkit/localization/TextTable.h"

namespace VornToolKit {

const std::string& TextTable::Empty() {
    static const std::string empty;
    return empty;
}

TextTable::TextTable() : rows_(kWordIDsCount, nullptr), current_(kWordIDsCount, nullptr) {}

void TextTable::Load(AllAppTexts texts) {
    // Both indexes point into texts_, so replacing it makes them stale until the rest of Load has
    // rebuilt them.
    texts_ = std::move(texts);
    rows_.assign(kWordIDsCount, nullptr);
    for (const TranslatedWord& row : texts_.allText)
        if (row.enumID >= 0 && row.enumID < kWordIDsCount && !rows_[row.enumID])
            rows_[row.enumID] = &row;
    SetLanguage(language_);
}

void TextTable::SetLanguage(SupportedLanguages language) {
    language_ = language;
    for (std::size_t id = 0; id < rows_.size(); ++id) {
        current_[id] = nullptr;
        if (!rows_[id]) continue;
        // Separates a row without this language, which yields "", from a missing row, which stays
        // null.
        current_[id] = &Empty();
        for (const Translation& t : rows_[id]->translations)
            if (t.language == language) {
                current_[id] = &t.word;
                break;
            }
    }
}

}  // namespace VornToolKit
