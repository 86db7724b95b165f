#pragma once
// The loaded text table with an index built at load: a lookup in the current language is two
// array reads. The first row of an id and its first entry of a language win.
#include <string>
#include <vector>

#include "toolkit/localization/AppTexts.h"
#include "toolkit/localization/WordIDs.h"

namespace VornToolKit {

class TextTable {
public:
    TextTable();
    TextTable(const TextTable&) = delete;  // the index points into the rows
    TextTable& operator=(const TextTable&) = delete;

    void Load(AllAppTexts texts);
    void SetLanguage(SupportedLanguages language);
    const AllAppTexts& texts() const { return texts_; }

    // Null when no row has that id; an empty text when the row lacks the language.
    const std::string* Find(WordIDs id) const {
        const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(id));
        return index < current_.size() ? current_[index] : nullptr;
    }

    static const std::string& Empty();

private:
    AllAppTexts texts_;
    std::vector<const TranslatedWord*> rows_;  // by id number
    std::vector<const std::string*> current_;  // by id number, in the current language
    SupportedLanguages language_{};
};

}  // namespace VornToolKit
