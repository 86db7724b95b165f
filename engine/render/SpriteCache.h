#pragma once
// Sprites by key, made once and shared (the same key gives the same object). Keys:
//   "emoji:<glyphs>"                 a Noto Color Emoji glyph or sequence ("emoji:👰", "emoji:👰‍♀️")
//   "shape:roundrect:#RRGGBB:w:h:r"  a rounded rectangle, w x h pixels, corner radius r pixels
//   "shape:circle:#RRGGBB:d"         a disc of diameter d pixels
//   anything else                    an image under the sprite folder ("ui/star" or "ui/star.png")
// Colours may carry alpha (#RRGGBBAA). Every sprite has 100 pixels per unit and a centred pivot.
// A key that cannot be made logs an error naming it and gives the magenta checker placeholder.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteCache {
public:
    static constexpr float kPixelsPerUnit = 100;

    // Never null.
    static std::shared_ptr<Sprite> Load(std::string_view key);
    static bool Contains(std::string_view key);
    // Image keys are read below <asset root>/sprites (Resources), or below a folder set here;
    // "" goes back to the asset root. A change of folder empties the cache.
    static void SetRoot(std::string folder);
    static const std::string& root();
    static void Clear();

private:
    struct State;
    static State& state();
};

}  // namespace engine
