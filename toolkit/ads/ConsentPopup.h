#pragma once
// The toolkit's privacy popup: accept or reject personalised adverts, read the terms of
// service or the privacy policy. The game pauses while it is up; when it goes away (by Close or
// otherwise) the game resumes and the closed callback runs once.
#include <functional>

#include "engine/core/Component.h"

namespace VornToolKit {

class ConsentPopup : public engine::Behaviour {
  public:
    std::function<void()> consentPopupClosed;

    void Initialize(std::function<void()> closed);
    void Accept();
    void Reject();
    void TermService();
    void PrivacyPolicy();
    void Close();

    void OnDestroy() override;
};

}  // namespace VornToolKit
