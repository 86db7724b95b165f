/*
 * Converts languages to and from their names through a table built at compile time.
 */
#include "toolkit/localization/SupportedLanguages.h"

#include <algorithm>

namespace VornToolKit {
namespace {

// The list file is expanded into one value and name pair per language, so a language added there
// is named here too.
constexpr NameTable<SupportedLanguages, kLanguageCount> kNames(
    std::array<NamedValue<SupportedLanguages>, kLanguageCount>{{
#define VORN_LANGUAGE(code, name) {SupportedLanguages::name, #name},
#include "toolkit/localization/SupportedLanguages.def"
#undef VORN_LANGUAGE
    }});

static_assert(std::is_sorted(kSupportedLanguages.begin(), kSupportedLanguages.end()),
              "SupportedLanguages.def must be in ascending number");
// Parse looks at one match only, so a clash must stop the build.
static_assert(kNames.NamesUniqueIgnoringCase());

}  // namespace

std::string_view ToString(SupportedLanguages language) { return kNames.Name(language); }

std::optional<SupportedLanguages> TryParseSupportedLanguages(std::string_view name, bool ignoreCase) {
    return kNames.Parse(name, ignoreCase);
}

}  // namespace VornToolKit
