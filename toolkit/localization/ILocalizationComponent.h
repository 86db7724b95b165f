#pragma once
// Something that shows localized text and redraws it after a language change.
namespace VornToolKit {

class ILocalizationComponent {
public:
    virtual void Refresh() = 0;

protected:
    ~ILocalizationComponent() = default;
};

}  // namespace VornToolKit
