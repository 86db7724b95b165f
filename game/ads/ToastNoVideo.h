#pragma once
// The short message that rises and fades over the game ("Video is not ready yet").
#include <string_view>

#include "engine/core/Object.h"
#include "toolkit/ads/ToastView.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace VornToolKit { class VornCommonCanvas; }

namespace game {

class ToastNoVideo : public VornToolKit::ToastView {
  public:
    static constexpr float duration = 1.5f;
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::Text> text;

    // Restarts it: fades in, waits, rises while fading out, then switches its object off.
    void StartShow(std::string_view message) override;

    // Gives the common canvas's toast object a toast (background and label) when it has none.
    static void Ensure(VornToolKit::VornCommonCanvas& canvas);
};

}  // namespace game
