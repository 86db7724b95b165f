#pragma once
// The toolkit's overlay canvas: the loading overlay and the no-video toast.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/common/VornCommonPopupLoading.h"

namespace VornToolKit {

class VornCommonCanvas : public engine::Behaviour {
  public:
    engine::Ref<VornCommonPopupLoading> PopupLoading;
    engine::Ref<engine::GameObject> goToastNoVideo;

    // An instance of the "VornCommonCanvas" template under parent, or, without a usable
    // template, the same shape built in code: PopupLoading (IconAds, Loading spinner) and
    // ToastNoVideo, both hidden.
    static VornCommonCanvas& Create(engine::Transform& parent);
};

}  // namespace VornToolKit
