#pragma once
// Checks an assets folder the way the game reads it: the build list, every scene, every
// template and every settings record. Each problem (file, JSON pointer, what) is passed to
// `report` as one line; the result is the number of problems. A World must exist.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

int ValidateAssets(const std::string& assetRoot, const std::function<void(std::string_view)>& report);

}  // namespace engine
