#pragma once
// The opening of the win and fail popups: the level's screenshot in the picture, the closing
// text, then the buttons growing in one after another (scaled time); the next button's
// attention animation starts when it is fully grown.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct ScreenshotReveal {
    engine::ui::Image* picture = nullptr;
    engine::ui::Text* text = nullptr;
    // First grows from 0.3, the others from 0, each 0.2 s after the previous; the last is next.
    std::vector<engine::ui::Button*> buttons;
    engine::Behaviour* animBtnNext = nullptr;

    // Asks the level root for the screenshot; `closingText` is read once the picture is in.
    void Start(std::function<std::string()> closingText);
};

}  // namespace game
