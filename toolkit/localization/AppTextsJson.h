#pragma once
// The text table resource: compact UTF-8 JSON, keys in record order, languages as numbers.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/localization/AppTexts.h"

namespace VornToolKit {

std::string ToJson(const AllAppTexts& table);

// nullopt, with an error naming `source`, when the text is no table. A malformed row or entry
// is dropped with an error naming its JSON pointer; the rest is kept.
std::optional<AllAppTexts> ParseAppTexts(std::string_view json, std::string_view source);

}  // namespace VornToolKit
