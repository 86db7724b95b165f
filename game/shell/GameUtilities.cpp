/*
 * Measures the screen diagonal in inches and holds the one random generator that Shuffle draws
 * from.
 */
#include "game/shell/GameUtilities.h"

#include <cmath>

#include "engine/core/Camera.h"

namespace game {

float GameUtilities::DeviceDiagonalSizeInInches() {
    float dpi = engine::Screen::dpi();
    // For 1200 by 1600 pixels at 200 dpi the sides are 6 and 8 inches, and the diagonal is 10.
    float w = static_cast<float>(engine::Screen::width()) / dpi;
    float h = static_cast<float>(engine::Screen::height()) / dpi;
    return std::sqrt(w * w + h * h);
}

engine::SystemRandom& GameUtilities::rng() {
    static engine::SystemRandom generator;
    return generator;
}

}  // namespace game
