/*
 * Picks a font face for each character through fontconfig and opens faces with FreeType and
 * HarfBuzz when first needed. Construction lists the wanted fonts and settles the primary and
 * emoji faces. FaceFor then works from character sets alone, asks fontconfig for another face when
 * the preferred ones lack the character, and caches the answer. Metrics, Scale, Shaper and Outline
 * go through Open, which loads the file. The face list only grows, so an index stays valid, but a
 * Face pointer lasts only until the next Add. Nothing here takes a lock, so calls must not
 * overlap.
 */
#include "engine/render/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <hb.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class Role { Latin, Arabic, Cjk, Emoji, Other };

struct Wanted {
    const char* family;
    bool bold;
    Role role;
    CjkVariant cjk;
    const char* package;
};

// Opened in this order; the first is the primary face.
constexpr Wanted kWanted[] = {
    {"Noto Sans", false, Role::Latin, {}, "fonts-noto-core"},
    {"Noto Sans Arabic", false, Role::Arabic, {}, "fonts-noto-core"},
    {"Noto Sans CJK JP", false, Role::Cjk, CjkVariant::Japanese, "fonts-noto-cjk"},
    {"Noto Color Emoji", false, Role::Emoji, {}, "fonts-noto-color-emoji"},
    {"Noto Sans CJK SC", false, Role::Cjk, CjkVariant::SimplifiedChinese, "fonts-noto-cjk"},
    {"Noto Sans CJK TC", false, Role::Cjk, CjkVariant::TraditionalChinese, "fonts-noto-cjk"},
    {"Noto Sans CJK KR", false, Role::Cjk, CjkVariant::Korean, "fonts-noto-cjk"},
    {"Noto Sans", true, Role::Latin, {}, "fonts-noto-core"},
    {"Noto Sans Arabic", true, Role::Arabic, {}, "fonts-noto-core"},
    {"Noto Sans CJK JP", true, Role::Cjk, CjkVariant::Japanese, "fonts-noto-cjk"},
    {"Noto Sans CJK SC", true, Role::Cjk, CjkVariant::SimplifiedChinese, "fonts-noto-cjk"},
    {"Noto Sans CJK TC", true, Role::Cjk, CjkVariant::TraditionalChinese, "fonts-noto-cjk"},
    {"Noto Sans CJK KR", true, Role::Cjk, CjkVariant::Korean, "fonts-noto-cjk"},
};
// Order matters where faces overlap: a digit held by both the Latin and the emoji face comes from
// the Latin one. Other is left out, so fallback faces are not picked by role.
constexpr Role kOrder[] = {Role::Latin, Role::Arabic, Role::Cjk, Role::Emoji};

// Has no destructor, so the list can copy the raw handles as it grows; Impl frees them once.
struct Face {
    std::string path, family;
    int index = 0;
    bool color = false, bold = false;
    Role role = Role::Other;
    CjkVariant cjk = CjkVariant::Japanese;
    FcCharSet* charset = nullptr;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    float upem = 1000;
    FontMetrics unitMetrics;  // at one pixel per em
    // Set when opening fails, so later calls give up at once and log nothing more.
    bool failed = false;
};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// A font can carry several family names, for instance one per language, so they are tried in turn,
// ignoring case.
bool HasFamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    return false;
}

}  // namespace

CjkVariant CjkVariantFor(std::string_view language) {
    auto is = [&](std::string_view code) {
        // The code must end the tag or be followed by a separator: ko and ko-KR match ko, kok does
        // not.
        return language.size() >= code.size() && strncasecmp(language.data(), code.data(), code.size()) == 0 &&
               (language.size() == code.size() || language[code.size()] == '-' || language[code.size()] == '_');
    };
    if (is("ko")) return CjkVariant::Korean;
    if (is("zh")) {
        // zh-TW and zh-Hant-HK give Traditional; for a bare zh rest is empty and Simplified is
        // returned.
        std::string_view rest = language.substr(2);
        for (std::string_view traditional : {"Hant", "TW", "HK", "MO"})
            if (rest.find(traditional) != std::string_view::npos) return CjkVariant::TraditionalChinese;
        return CjkVariant::SimplifiedChinese;
    }
    return CjkVariant::Japanese;
}

struct FontLibrary::Impl {
    FcConfig* config = nullptr;
    FT_Library ft = nullptr;
    std::vector<Face> faces;
    int emoji = -1, primary[2] = {-1, -1};
    std::unordered_map<std::uint64_t, int> byChar;
    std::unordered_set<char32_t> reported;  // characters no face has, logged once each

    // FT_Done_FreeType also frees faces still open, so they must be closed before it.
    ~Impl() {
        for (Face& f : faces) {
            if (f.hb) hb_font_destroy(f.hb);
            if (f.ft) FT_Done_Face(f.ft);
            FcCharSetDestroy(f.charset);
        }
        if (ft) FT_Done_FreeType(ft);
        if (config) FcConfigDestroy(config);
    }

    PatternPtr Match(FcPattern* pattern) {
        // FcFontMatch expects both substitutions to be done. It returns the nearest font, so
        // callers check that they got what they asked for.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        return PatternPtr(FcFontMatch(config, pattern, &result));
    }

    // Returns the face's index, or -1 when the match has no file or charset. A face already held
    // keeps its first role, weight and variant.
    int Add(FcPattern* match, bool bold, Role role, CjkVariant cjk) {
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
        Face face;
        face.path = path;
        face.family = family ? reinterpret_cast<const char*>(family) : path;
        face.index = index;
        face.color = color == FcTrue;
        face.bold = bold;
        face.role = role;
        face.cjk = cjk;
        // The match owns its charset; this takes a reference that outlives the match.
        face.charset = FcCharSetCopy(charset);
        faces.push_back(std::move(face));
        return static_cast<int>(faces.size()) - 1;
    }

    void OpenWanted() {
        std::vector<std::pair<std::string, std::string>> missing;  // package, its missing faces
        for (const Wanted& w : kWanted) {
            PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(w.family)));
            FcPatternAddInteger(pattern.get(), FC_WEIGHT, w.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            PatternPtr match = Match(pattern.get());
            int weight = 0;
            // A missing family still yields some other font, so name and weight are compared.
            // Weights from FC_WEIGHT_BOLD (200) up count as bold: a semibold at 180 passes for
            // regular and fails for bold.
            bool exact = match && HasFamily(match.get(), w.family) &&
                         FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) == FcResultMatch &&
                         (weight >= FC_WEIGHT_BOLD) == w.bold;
            if (exact) {
                int face = Add(match.get(), w.bold, w.role, w.cjk);
                if (face >= 0 && faces[face].color) emoji = face;
                // The bool is the index: 0 regular, 1 bold. The first Latin face of each weight
                // stays.
                if (face >= 0 && w.role == Role::Latin && primary[w.bold] < 0) primary[w.bold] = face;
                continue;
            }
            std::string name = std::string(w.family) + (w.bold ? " Bold" : "");
            auto it = std::find_if(missing.begin(), missing.end(), [&](const auto& m) { return m.first == w.package; });
            if (it == missing.end()) missing.emplace_back(w.package, name);
            else it->second += ", " + name;
        }
        // One error per package, at start, naming what to install.
        for (const auto& [package, names] : missing)
            log::Error("font package " + package + " is not installed (missing " + names +
                       "): install it with scripts/setup; its characters fall back");
        if (primary[0] < 0 && !faces.empty()) primary[0] = 0;
        if (primary[0] < 0) {
            // Any face at all keeps text drawable when the Noto faces are missing.
            PatternPtr match = Match(PatternPtr(FcNameParse(reinterpret_cast<const FcChar8*>("sans"))).get());
            // Added as Latin so that FaceFor tries it first.
            if (match) primary[0] = Add(match.get(), false, Role::Latin, {});
        }
        // Bold text then uses the regular face; both stay -1 when there is no font.
        if (primary[1] < 0) primary[1] = primary[0];
        if (faces.empty()) log::Error("no font found through fontconfig: text will not be drawn");
    }

    // Asks for a font by a character set holding just cp. Weight is not part of the request, so
    // bold text may get a regular face.
    int Fallback(char32_t cp) {
        PatternPtr pattern(FcPatternCreate());
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, cp);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, set);
        FcCharSetDestroy(set);
        PatternPtr match = Match(pattern.get());
        FcCharSet* has = nullptr;
        // The nearest font may still lack the character; -1 lets FaceFor report it.
        if (!match || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, cp))
            return -1;
        return Add(match.get(), false, Role::Other, {});
    }

    // The face of `role` best matching weight and variant, or -1.
    int Preferred(Role role, bool bold, CjkVariant cjk) const {
        int best = -1, bestScore = -1;
        for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
            const Face& f = faces[i];
            if (f.role != role) continue;
            // Variant outweighs weight: for bold Korean a regular Korean face scores 4, a bold
            // Japanese one 2, an exact match 6. Outside CJK each face gets the 4, so weight
            // decides. The earlier face wins a tie.
            int score = (f.bold == bold ? 2 : 0) + (role != Role::Cjk || f.cjk == cjk ? 4 : 0);
            if (score > bestScore) best = i, bestScore = score;
        }
        return best;
    }

    Face* Open(int index) {
        if (index < 0 || index >= static_cast<int>(faces.size())) return nullptr;
        Face& f = faces[index];
        if (f.ft || f.failed) return f.ft ? &f : nullptr;
        if (!ft && FT_Init_FreeType(&ft) != 0) {
            log::Error("FreeType cannot start: text will not be drawn");
            ft = nullptr;
        }
        if (!ft || FT_New_Face(ft, f.path.c_str(), f.index, &f.ft) != 0) {
            log::Error("font '" + f.path + "' cannot be opened");
            f.ft = nullptr;
            f.failed = true;
            return nullptr;
        }
        hb_blob_t* blob = hb_blob_create_from_file(f.path.c_str());
        // The font keeps its own reference to the face, and the face to the blob, so the local
        // ones can be dropped once they have been used.
        hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(f.index));
        f.hb = hb_font_create(face);  // scaled in font units
        // At least 1, since Scale and the metrics divide by it.
        f.upem = static_cast<float>(std::max(1u, hb_face_get_upem(face)));
        hb_face_destroy(face);
        if (FT_IS_SCALABLE(f.ft)) {
            float ascent = static_cast<float>(f.ft->ascender) / f.upem;
            // The descender is negative below the baseline, so it is negated: 800 and -200 at 1000
            // units per em give ascent 0.8 and height 1.0.
            float descent = static_cast<float>(-f.ft->descender) / f.upem;
            f.unitMetrics = {ascent, ascent + descent, static_cast<float>(f.ft->height) / f.upem};
        } else if (f.ft->num_fixed_sizes > 0 && FT_Select_Size(f.ft, 0) == 0) {
            // A bitmap strike: its metrics are in 26.6 pixels at its own size.
            const FT_Size_Metrics& m = f.ft->size->metrics;
            // 26.6 counts 64ths of a pixel: at y_ppem 100 the divisor is 6400, and an ascender of
            // 5120 (80 pixels) becomes 0.8 em.
            float per = 64.f * static_cast<float>(std::max<FT_UShort>(1, m.y_ppem));
            float ascent = static_cast<float>(m.ascender) / per, descent = static_cast<float>(-m.descender) / per;
            f.unitMetrics = {ascent, ascent + descent, static_cast<float>(m.height) / per};
        }
        hb_blob_destroy(blob);
        return &f;
    }
};

FontLibrary& FontLibrary::Get() {
    static std::unique_ptr<FontLibrary> library(new FontLibrary());
    return *library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    impl_->config = FcInitLoadConfigAndFonts();
    if (!impl_->config) log::Error("fontconfig cannot load its configuration: text will not be drawn");
    else impl_->OpenWanted();
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::available() const { return !impl_->faces.empty(); }
int FontLibrary::faceCount() const { return static_cast<int>(impl_->faces.size()); }
// at throws for an index out of range, -1 included, where isColor and isBold answer false.
const std::string& FontLibrary::family(int face) const { return impl_->faces.at(face).family; }
bool FontLibrary::isColor(int face) const { return face >= 0 && face < faceCount() && impl_->faces[face].color; }
bool FontLibrary::isBold(int face) const { return face >= 0 && face < faceCount() && impl_->faces[face].bold; }
int FontLibrary::emojiFace() const { return impl_->emoji; }
int FontLibrary::primaryFace(bool bold) const { return impl_->primary[bold ? 1 : 0]; }

// Reads the charset fontconfig gave, so the font file need not be open.
bool FontLibrary::HasGlyph(int face, char32_t cp) const {
    return face >= 0 && face < faceCount() && FcCharSetHasChar(impl_->faces[face].charset, cp);
}

int FontLibrary::FaceFor(char32_t cp, bool bold, CjkVariant cjk) {
    // Character, weight and variant in one number: bold U+0041 starts from 0x418. The variant must
    // stay below 8 or it would run into the bold bit.
    std::uint64_t key = (std::uint64_t(cp) << 4) | (bold ? 8u : 0u) | static_cast<unsigned>(cjk);
    if (auto it = impl_->byChar.find(key); it != impl_->byChar.end()) return it->second;
    int found = -1;
    for (Role role : kOrder) {
        // One face per role is tried; the -1 for a role without faces fails HasGlyph.
        int face = impl_->Preferred(role, bold, cjk);
        if (HasGlyph(face, cp)) {
            found = face;
            break;
        }
    }
    if (found < 0 && impl_->config && available()) found = impl_->Fallback(cp);
    // insert reports true only the first time, so another weight or variant of the character does
    // not warn again.
    if (found < 0 && available() && impl_->reported.insert(cp).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        log::Warning(std::string("no installed font has ") + code + ": it is drawn as the missing-glyph box");
    }
    // -1 is cached too, which saves asking fontconfig again.
    impl_->byChar.emplace(key, found);
    return found;
}

FontMetrics FontLibrary::Metrics(int face, float size) {
    Face* f = impl_->Open(face);
    if (!f) return {};
    return {f->unitMetrics.ascent * size, f->unitMetrics.height * size, f->unitMetrics.lineSkip * size};
}

// Pixels per font unit, the unit Shaper's font is scaled in: size 16 at 1000 units per em gives
// 0.016.
float FontLibrary::Scale(int face, float size) {
    Face* f = impl_->Open(face);
    return f ? size / f->upem : 0;
}

hb_font_t* FontLibrary::Shaper(int face) {
    Face* f = impl_->Open(face);
    return f ? f->hb : nullptr;
}

void* FontLibrary::Outline(int face) {
    Face* f = impl_->Open(face);
    return f ? f->ft : nullptr;
}

}  // namespace engine
