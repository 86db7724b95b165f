/*
 * Maps each language to its tag through a switch, with English for anything else.
 */
#include "toolkit/localization/LanguageTag.h"

namespace VornToolKit {

std::string_view LanguageTag(SupportedLanguages language) {
    // With no default case, compilers that check enum switches can warn when a language is added
    // without a tag.
    switch (language) {
        case SupportedLanguages::Arabic: return "ar";
        case SupportedLanguages::Chinese: return "zh-Hans";
        case SupportedLanguages::English: return "en";
        case SupportedLanguages::French: return "fr";
        case SupportedLanguages::German: return "de";
        case SupportedLanguages::Indonesian: return "id";
        case SupportedLanguages::Italian: return "it";
        case SupportedLanguages::Japanese: return "ja";
        case SupportedLanguages::Korean: return "ko";
        case SupportedLanguages::Portuguese: return "pt";
        case SupportedLanguages::Russian: return "ru";
        case SupportedLanguages::Spanish: return "es";
        case SupportedLanguages::Turkish: return "tr";
        case SupportedLanguages::Vietnamese: return "vi";
    }
    // Reached only by a number outside the cases, which the enum's fixed integer type can hold.
    return "en";
}

}  // namespace VornToolKit
