/*
 * Forwards each call to the single LocalizationManager instance and keeps no state of its own, so
 * texts, the current language and redraws all come from that manager. The two GetText overloads
 * differ only in naming the word by id or by text.
 */
#include "toolkit/localization/API.h"

#include "toolkit/localization/LocalizationManager.h"

namespace VornToolKit {

std::string API::GetText(WordIDs wordID) {
    return LocalizationManager::Instance().GetText(wordID);
}
std::string API::GetText(std::string_view wordID) {
    return LocalizationManager::Instance().GetText(wordID);
}
SupportedLanguages API::GetCurrentLanguage() {
    return LocalizationManager::Instance().GetCurrentLanguage();
}
void API::SetCurrentLanguage(SupportedLanguages language) {
    LocalizationManager::Instance().SetCurrentLanguage(language);
}
void API::NextLanguage() {
    LocalizationManager::Instance().NextLanguage();
}
void API::PreviousLanguage() {
    LocalizationManager::Instance().PreviousLanguage();
}
void API::LocalizationAllText() {
    LocalizationManager::Instance().LocalizationAllText();
}

}  // namespace VornToolKit
