/*
 * Maps a language value to a fixed literal through one switch; the returned views point at static
 * storage, so they stay valid for the whole run.
 */
#include "game/popups/Language.h"

namespace game {

std::string_view Language::ConvertLanguage(VornToolKit::SupportedLanguages language) {
    using L = VornToolKit::SupportedLanguages;
    switch (language) {
        case L::Arabic: return "عَرَبِيّ";
        case L::Chinese: return "中国话";
        case L::French: return "Français";
        case L::German: return "Deutsch";
        case L::Indonesian: return "Bahasa Indonesia";
        case L::Italian: return "Italiano";
        case L::Japanese: return "日本語";
        case L::Korean: return "한국어";
        case L::Portuguese: return "Português";
        case L::Russian: return "русский";
        case L::Spanish: return "Español";
        case L::Turkish: return "Türkiye";
        case L::Vietnamese: return "Việt Nam";
        // Also serves English, which has no case of its own.
        default: return "English";
    }
}

}  // namespace game
