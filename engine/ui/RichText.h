#pragma once
// Rich-text colour tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>, nested.
// A tag that is malformed (bad colour, no '>'), a closing tag without an opening one and an
// opening tag that is never closed are shown as the literal text they are.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Text.h"

namespace engine::ui {

// "#RRGGBB", "#RRGGBBAA" (any case) or a colour name such as "white", "red", "orange".
std::optional<Color> ParseColorValue(std::string_view value);

// Coloured runs of `text`; untagged text has `base`, a tag's colour takes base's alpha times its
// own. Adjacent runs of one colour are merged; empty text gives no runs.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);

}  // namespace engine::ui
