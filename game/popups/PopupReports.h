#pragma once
// The popups' analytics reports; each is optional: without analytics nothing is sent, and a
// failure is logged and swallowed.
#include <string_view>

namespace game::reports {

void Funnel(std::string_view step);
void Event(std::string_view name);
void Event(std::string_view name, std::string_view parameter, std::string_view value);

}  // namespace game::reports
