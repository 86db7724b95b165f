/*
 * Turns one typed event parameter into text by visiting whichever alternative the variant holds.
 */
#include "toolkit/analytics/EventParam.h"

#include "engine/text/Format.h"

namespace VornToolKit {

std::string ParamText(const ParamValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // An unset value gives an empty string. A string view is copied, so the result does
            // not depend on the viewed text staying alive. Other types go through the engine's
            // formatter.
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, std::string_view>)
                return std::string(v);
            else
                return engine::text::ToString(engine::text::FormatArg(v));
        },
        value);
}

}  // namespace VornToolKit
