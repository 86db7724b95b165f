#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SdlSupport.h"

namespace engine {
namespace {

// Tried in this order for every character before asking fontconfig for any face that has it.
constexpr const char* kPreferred[] = {"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK JP", "Noto Color Emoji"};
constexpr std::size_t kStringBudget = std::size_t{48} << 20;  // bytes of cached string textures
constexpr std::size_t kWidthLimit = 20000;

struct Face {
    std::string path, family;
    int index = 0;
    bool color = false;
    FcCharSet* charset = nullptr;
};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string Key(int face, int size, bool bold, std::string_view text) {
    std::string key = std::to_string(face) + ':' + std::to_string(size) + (bold ? "b:" : ":");
    key.append(text);
    return key;
}

bool HasFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    return false;
}

}  // namespace

struct FontLibrary::Impl {
    FcConfig* config = nullptr;
    bool ttf = false;
    std::vector<Face> faces;
    int emoji = -1;
    std::unordered_map<char32_t, int> byChar;
    std::unordered_map<std::uint64_t, TTF_Font*> fonts;
    struct Cached {
        std::shared_ptr<const Texture> texture;
        std::list<std::string>::iterator lru;
    };
    std::unordered_map<std::string, Cached> strings;
    std::list<std::string> lru;  // most recently used first
    std::size_t bytes = 0;
    std::unordered_map<std::string, float> widths;

    ~Impl() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        for (Face& f : faces) FcCharSetDestroy(f.charset);
        if (config) FcConfigDestroy(config);
        if (ttf) TTF_Quit();
    }

    PatternPtr Match(FcPattern* pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        return PatternPtr(FcFontMatch(config, pattern, &result));
    }

    int Add(FcPattern* match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        FcBool color = FcFalse;
        if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) != FcResultMatch)
            return -1;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        FcPatternGetBool(match, FC_COLOR, 0, &color);
        std::string path = reinterpret_cast<const char*>(file);
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (faces[i].path == path && faces[i].index == index) return static_cast<int>(i);
        faces.push_back({path, family ? reinterpret_cast<const char*>(family) : path, index, color == FcTrue,
                         FcCharSetCopy(charset)});
        return static_cast<int>(faces.size()) - 1;
    }

    void OpenPreferred() {
        for (const char* family : kPreferred) {
            PatternPtr match = Match(PatternPtr(FcNameParse(reinterpret_cast<const FcChar8*>(family))).get());
            bool exact = match && HasFamily(match.get(), family);
            if (exact || (match && faces.empty())) {
                int face = Add(match.get());
                if (!exact && face >= 0)
                    log::Warning(std::string("font '") + family + "' not installed; using '" + faces[face].family + "'");
                if (exact && face >= 0 && faces[face].color) emoji = face;
            } else {
                log::Warning(std::string("font '") + family + "' not installed; its characters fall back");
            }
        }
        if (faces.empty()) log::Error("no font found through fontconfig: text will not be drawn");
    }

    int Fallback(char32_t cp) {
        PatternPtr pattern(FcPatternCreate());
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, cp);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, set);
        FcCharSetDestroy(set);
        PatternPtr match = Match(pattern.get());
        FcCharSet* has = nullptr;
        if (!match || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, cp))
            return -1;
        return Add(match.get());
    }

    TTF_Font* Font(int face, int size, bool bold) {
        if (face < 0 || face >= static_cast<int>(faces.size()) || size <= 0) return nullptr;
        if (faces[face].color) size = kColorStrike, bold = false;
        std::uint64_t key = (std::uint64_t(face) << 32) | (std::uint64_t(size) << 1) | (bold ? 1 : 0);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFontIndex(faces[face].path.c_str(), size, faces[face].index);
        if (!font) {
            log::Error("font '" + faces[face].path + "' cannot be opened: " + TTF_GetError());
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        fonts.emplace(key, font);
        return font;
    }

    float Scale(int face, int size) const {
        return faces[face].color ? static_cast<float>(size) / FontLibrary::kColorStrike : 1.f;
    }

    void Trim() {
        while (bytes > kStringBudget && !lru.empty()) {
            auto it = strings.find(lru.back());
            bytes -= it->second.texture->premultiplied().size() * sizeof(Pixel);
            strings.erase(it);
            lru.pop_back();
        }
    }
};

FontLibrary& FontLibrary::Get() {
    static std::unique_ptr<FontLibrary> library(new FontLibrary());
    return *library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    impl_->ttf = TTF_Init() == 0;
    if (!impl_->ttf) log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    impl_->config = FcInitLoadConfigAndFonts();
    if (!impl_->config) log::Error("fontconfig cannot load its configuration: text will not be drawn");
    if (impl_->ttf && impl_->config) impl_->OpenPreferred();
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::available() const { return !impl_->faces.empty(); }
int FontLibrary::faceCount() const { return static_cast<int>(impl_->faces.size()); }
const std::string& FontLibrary::family(int face) const { return impl_->faces.at(face).family; }
bool FontLibrary::isColor(int face) const { return face >= 0 && face < faceCount() && impl_->faces[face].color; }
int FontLibrary::emojiFace() const { return impl_->emoji; }

bool FontLibrary::HasGlyph(int face, char32_t cp) const {
    return face >= 0 && face < faceCount() && FcCharSetHasChar(impl_->faces[face].charset, cp);
}

int FontLibrary::FaceFor(char32_t cp) {
    if (auto it = impl_->byChar.find(cp); it != impl_->byChar.end()) return it->second;
    int found = -1;
    for (int i = 0; i < faceCount() && found < 0; ++i)
        if (HasGlyph(i, cp)) found = i;
    if (found < 0 && impl_->config && available()) found = impl_->Fallback(cp);
    impl_->byChar.emplace(cp, found);
    return found;
}

FontMetrics FontLibrary::Metrics(int face, int size, bool bold) {
    TTF_Font* font = impl_->Font(face, size, bold);
    if (!font) return {};
    float s = impl_->Scale(face, size);
    return {static_cast<float>(TTF_FontAscent(font)) * s, static_cast<float>(TTF_FontHeight(font)) * s,
            static_cast<float>(TTF_FontLineSkip(font)) * s};
}

float FontLibrary::Measure(int face, int size, bool bold, std::string_view text) {
    if (text.empty()) return 0;
    std::string key = Key(face, size, bold, text);
    if (auto it = impl_->widths.find(key); it != impl_->widths.end()) return it->second;
    TTF_Font* font = impl_->Font(face, size, bold);
    int w = 0, h = 0;
    std::string copy(text);
    if (!font || TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    if (impl_->widths.size() >= kWidthLimit) impl_->widths.clear();
    float width = static_cast<float>(w) * impl_->Scale(face, size);
    impl_->widths.emplace(std::move(key), width);
    return width;
}

std::shared_ptr<const Texture> FontLibrary::Render(int face, int size, bool bold, std::string_view text) {
    if (text.empty()) return nullptr;
    if (isColor(face)) size = kColorStrike, bold = false;
    std::string key = Key(face, size, bold, text);
    if (auto it = impl_->strings.find(key); it != impl_->strings.end()) {
        impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second.lru);
        return it->second.texture;
    }
    TTF_Font* font = impl_->Font(face, size, bold);
    if (!font) return nullptr;
    std::string copy(text);
    sdl::SurfacePtr surface(TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255}));
    std::shared_ptr<const Texture> texture = sdl::ToTexture(surface.get());
    if (!texture) return nullptr;
    impl_->lru.push_front(key);
    impl_->strings.emplace(std::move(key), Impl::Cached{texture, impl_->lru.begin()});
    impl_->bytes += texture->premultiplied().size() * sizeof(Pixel);
    impl_->Trim();
    return texture;
}

std::size_t FontLibrary::cachedStrings() const { return impl_->strings.size(); }

void FontLibrary::ClearCaches() {
    impl_->strings.clear();
    impl_->lru.clear();
    impl_->bytes = 0;
    impl_->widths.clear();
}

}  // namespace engine
