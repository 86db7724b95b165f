/*
 * Turns string keys into shared sprites and remembers them by key. The prefix picks the maker:
 * "emoji:" renders glyphs, "shape:" draws a shape, and anything else is an image path under the
 * sprite folder. Makers return a texture or an error text, and Load turns an error into a
 * placeholder, so callers always get a sprite.
 */
#include "engine/render/SpriteCache.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextDraw.h"
#include "engine/resources/Resources.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr int kMaxShapePixels = 4096;  // per side: keys come from scene data
constexpr float kEmojiPixels = 109;     // the colour strike's own size: drawn unscaled

// A null texture means failure, and error then says why.
struct Made {
    std::shared_ptr<const Texture> texture;
    std::string error;
};

// Empty parts are kept: "a::b" gives "a", "" and "b", and an empty string gives one empty part.
// The results are views into s and must not outlive it.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        std::size_t next = s.find(sep, at);
        out.push_back(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return out;
        at = next + 1;
    }
}

bool ParseHexColor(std::string_view s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
    // The end check refuses trailing characters that are not hex digits, as in "#12345G".
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    // Six digits get an opaque alpha appended, so both forms unpack alike: "#FF8000" becomes
    // 0xFF8000FF.
    if (s.size() == 7) value = (value << 8) | 0xFF;
    out = {static_cast<float>((value >> 24) & 0xFF) / 255.f, static_cast<float>((value >> 16) & 0xFF) / 255.f,
           static_cast<float>((value >> 8) & 0xFF) / 255.f, static_cast<float>(value & 0xFF) / 255.f};
    return true;
}

// The whole text must be a number, so "12px" fails. min is 1 for sides and 0 for a corner radius.
bool ParseSize(std::string_view s, int min, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= min && out <= kMaxShapePixels;
}

Made MakeEmoji(std::string_view glyphs) {
    if (glyphs.empty()) return {nullptr, "no glyph after 'emoji:'"};
    FontLibrary& fonts = FontLibrary::Get();
    int face = fonts.emojiFace();
    if (face < 0) return {nullptr, "the Noto Color Emoji font is not installed"};
    // Checks every code point before rendering, so a missing glyph is named in the error. Those
    // that utf8::Extends accepts need no glyph of their own.
    for (std::size_t pos = 0; pos < glyphs.size();) {
        char32_t cp = utf8::Next(glyphs, pos);
        if (!utf8::Extends(cp) && !fonts.HasGlyph(face, cp)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            return {nullptr, std::string("glyph ") + code + " is not in Noto Color Emoji"};
        }
    }
    TextStyle style;
    style.fontSize = kEmojiPixels;
    auto texture = RenderTextImage(LayoutText(glyphs, style));
    if (!texture) return {nullptr, "the glyph cannot be rendered"};
    return {texture, {}};
}

Made MakeShape(std::string_view shape) {
    auto parts = Split(shape, ':');
    Color color;
    // The colour is checked before the shape's name, so a key wrong in both reports the colour.
    if (parts.size() < 2 || !ParseHexColor(parts[1], color)) return {nullptr, "expected a colour #RRGGBB or #RRGGBBAA"};
    int w = 0, h = 0, r = 0;
    if (parts[0] == "roundrect") {
        // The count is tested first, because the later operands index into parts.
        if (parts.size() != 5 || !ParseSize(parts[2], 1, w) || !ParseSize(parts[3], 1, h) || !ParseSize(parts[4], 0, r))
            return {nullptr, "expected shape:roundrect:#RRGGBB:w:h:r with sizes 1.." + std::to_string(kMaxShapePixels)};
        return {shapes::RoundRect(w, h, static_cast<float>(r), color), {}};
    }
    if (parts[0] == "circle") {
        if (parts.size() != 3 || !ParseSize(parts[2], 1, w))
            return {nullptr, "expected shape:circle:#RRGGBB:d with d 1.." + std::to_string(kMaxShapePixels)};
        return {shapes::Circle(w, color), {}};
    }
    return {nullptr, "unknown shape '" + std::string(parts[0]) + "' (roundrect, circle)"};
}

// Image keys stay inside the sprite folder: no absolute paths, no "..", no backslashes.
bool SafeRelative(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
    // An empty part also rules out "a//b" and a trailing slash.
    for (std::string_view part : Split(key, '/'))
        if (part.empty() || part == "..") return false;
    return true;
}

Made MakeImage(std::string_view key, const std::string& root) {
    if (!SafeRelative(key)) return {nullptr, "not a relative path inside the sprite folder"};
    std::string path = root + "/" + std::string(key);
    std::size_t slash = key.rfind('/');
    std::string_view file = slash == std::string_view::npos ? key : key.substr(slash + 1);
    // Looks for a dot in the last segment only: "ui.v2/button" gets ".png" added, "icons/a.jpg"
    // stays as it is.
    if (file.find('.') == std::string_view::npos) path += ".png";
    Made made;
    made.texture = Texture::Load(path, &made.error);
    return made;
}

}  // namespace

struct SpriteCache::State {
    AssetFolder folder{"sprites"};
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    // One 64 x 64 checkerboard with cells of 8 pixels, shared by all placeholders.
    std::shared_ptr<const Texture> checker = shapes::Checker(64, 8);
};

SpriteCache::State& SpriteCache::state() {
    static State s;
    return s;
}

std::shared_ptr<Sprite> SpriteCache::Load(std::string_view key) {
    State& s = state();
    // When Refresh returns true the cached sprites are dropped. Sprites held elsewhere live on,
    // but the same key then yields a new object, so comparing by identity holds only between such
    // resets.
    if (s.folder.Refresh()) s.sprites.clear();
    std::string name(key);
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;
    // Both prefixes are six characters long, hence substr(6) in either case.
    Made made = key.starts_with("emoji:")   ? MakeEmoji(key.substr(6))
                : key.starts_with("shape:") ? MakeShape(key.substr(6))
                                            : MakeImage(key, s.folder.path());
    std::shared_ptr<Sprite> sprite;
    if (made.texture) {
        sprite = std::make_shared<Sprite>(made.texture, Rect{}, Vec2{0.5f, 0.5f}, kPixelsPerUnit, name);
    } else {
        log::Error("sprite '" + name + "': " + made.error + "; showing a placeholder");
        sprite = std::make_shared<Sprite>(s.checker, Rect{}, Vec2{0.5f, 0.5f}, kPixelsPerUnit, name, true);
    }
    // Placeholders are cached as well, so a bad key is logged once and not retried until the cache
    // is emptied.
    s.sprites.emplace(name, sprite);
    return sprite;
}

// Only looks at what is cached: it loads nothing, and it is true for a key that ended as a
// placeholder.
bool SpriteCache::Contains(std::string_view key) { return state().sprites.contains(std::string(key)); }
void SpriteCache::SetRoot(std::string folder) { state().folder.Set(std::move(folder)); }
const std::string& SpriteCache::root() { return state().folder.path(); }
// Drops the cache's own references; sprites still in use stay valid.
void SpriteCache::Clear() { state().sprites.clear(); }

}  // namespace engine
