#pragma once
// The engine UI objects that draw AdScreen's state: a top canvas kept across scene loads.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace sdk::adsim {

class AdOverlay {
  public:
    ~AdOverlay();
    void ShowFullScreen(const std::string& label, std::function<void()> close,
                        std::function<void()> click);
    // The countdown's text, and whether the close button is there.
    void UpdateFullScreen(const std::string& countdown, bool closeButton);
    void HideFullScreen();
    // Expanded: drawn taller, away from its edge, with a collapse control running `collapse`.
    void PutView(std::uint64_t key, const std::string& label, engine::Rect pixels, bool visible,
                 bool expanded, std::function<void()> collapse);
    void RemoveView(std::uint64_t key);

  private:
    engine::GameObject& Root();

    engine::Ref<engine::GameObject> root_, fullScreen_, closeButton_;
    engine::Ref<engine::ui::Text> countdown_;
    std::map<std::uint64_t, engine::Ref<engine::GameObject>> views_;
};

}  // namespace sdk::adsim
