#pragma once
// The debug popup's opening button: shown only in builds that allow the in-game debug tools.
#include "engine/core/Component.h"

namespace game {

class ButtonDebug : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game
