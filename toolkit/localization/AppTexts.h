#pragma once
// The text table records: one row per text id, one translation per language.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolkit/localization/SupportedLanguages.h"

namespace VornToolKit {

struct Translation {
    SupportedLanguages language{};
    std::string word;  // may be empty; a line break is a real '\n'
};

struct TranslatedWord {
    bool folded = false;  // authoring-tool display state; never serialised
    std::string ID;       // the WordIDs member name
    std::int32_t enumID = 0;
    std::vector<Translation> translations;

    // A row with one empty entry per language, in the given order.
    static TranslatedWord ForLanguages(std::span<const SupportedLanguages> languages);
};

struct AllAppTexts {
    std::vector<TranslatedWord> allText;
};

// Drops entries of languages that are no member, adds an empty entry for each missing member,
// then orders the entries by language number (stable).
void Normalise(AllAppTexts& table);

}  // namespace VornToolKit
