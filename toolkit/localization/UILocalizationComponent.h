#pragma once
// Sits beside a text label and shows the text of `wordID` in the current language: on becoming
// active and after every language change. Scripts change a label's text by setting wordID and
// calling Refresh().
#include <string>

#include "engine/core/Component.h"
#include "toolkit/localization/ILocalizationComponent.h"
#include "toolkit/localization/WordIDs.h"

namespace engine::ui {
class Text;
}

namespace VornToolKit {


class UILocalizationComponent : public engine::Behaviour, public ILocalizationComponent {
public:
    WordIDs wordID = WordIDs::IDNONE;

    void OnEnable() override;
    void OnDisable() override;

    void Refresh() override;
    std::string TextLocalized() const;
    void HideText();
    void CheckText() {}

private:
    engine::ui::Text* label() const;
};

}  // namespace VornToolKit
