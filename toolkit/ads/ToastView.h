#pragma once
// The short message shown over the game when a rewarded advert is asked for and none is ready.
// The game supplies the view on the common canvas's toast object.
#include <string_view>

#include "engine/core/Component.h"

namespace VornToolKit {

class ToastView : public engine::Behaviour {
  public:
    // Restarts the toast with this text.
    virtual void StartShow(std::string_view text) = 0;
};

}  // namespace VornToolKit
