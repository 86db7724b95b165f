#pragma once
// General helpers of the game: the device's diagonal and the shuffle used by dialogue choices.
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class GameUtilities {
public:
    GameUtilities() = delete;

    // sqrt((w/dpi)^2 + (h/dpi)^2) of the screen; a density of 0 gives infinity.
    static float DeviceDiagonalSizeInInches();

    // Fisher-Yates from the end: for n = count down to 2, swap element n-1 with a k in [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            int k = rng().Next(n);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    // Created with the platform's default seed when first used.
    static engine::SystemRandom& rng();
};

}  // namespace game
