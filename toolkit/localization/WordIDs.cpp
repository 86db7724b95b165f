/*
 * Builds a compile-time table that pairs each WordIDs member with its spelling from WordIDs.def;
 * naming, parsing and listing all read that one table.
 */
#include "toolkit/localization/WordIDs.h"

namespace VornToolKit {
namespace {

constexpr NameTable<WordIDs, kWordIDsCount> kNames(std::array<NamedValue<WordIDs>, kWordIDsCount>{{
#define VORN_WORD_ID(number, name) {WordIDs::name, #name},
#include "toolkit/localization/WordIDs.def"
#undef VORN_WORD_ID
}});

static_assert(kNames.IsDense(), "WordIDs.def must list 0..count-1 in order, each once");
// Needed for parsing with ignoreCase: two names differing only in case would both match.
static_assert(kNames.NamesUniqueIgnoringCase());

}  // namespace

std::string_view ToString(WordIDs id) { return kNames.Name(id); }

std::optional<WordIDs> TryParseWordIDs(std::string_view name, bool ignoreCase) {
    return kNames.Parse(name, ignoreCase);
}

std::span<const NamedValue<WordIDs>> AllWordIDs() { return kNames.entries(); }

}  // namespace VornToolKit
