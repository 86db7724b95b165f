#pragma once
// Where a native advert goes on a screen: the first time the host is switched on it places a
// copy of its panel template as its child, so every place of one kind shares one layout. The
// copy follows the host on and off; switching the host off hides the advert.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}

namespace VornToolKit {

class NativePanel;

class NativePanelHost : public engine::Behaviour {
  public:
    std::shared_ptr<const engine::Template> panelTemplate;
    engine::Ref<NativePanel> panel;  // the copy's panel, none before the first switch-on

    void Awake() override;
};

}  // namespace VornToolKit
