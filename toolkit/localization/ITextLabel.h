#pragma once
// The text label a UILocalizationComponent writes to, found on the same scene object. A UI text
// widget, or an adapter over one, implements it.
#include <string_view>

namespace VornToolKit {

class ITextLabel {
public:
    virtual void SetText(std::string_view text) = 0;
    virtual void SetLabelEnabled(bool enabled) = 0;

protected:
    ~ITextLabel() = default;
};

}  // namespace VornToolKit
