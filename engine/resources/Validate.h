#pragma once
// Checks an assets folder the way the game reads it: the build list, every scene, every
// template, every settings record against its registered type and every text resource
// that has a reader. Each problem (file, JSON pointer, what) is passed to
// `report` as one line; the result is the number of problems. A World must exist.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// A text resource's own reader (the game's), given the resource file's path and text; it logs
// each problem as an error. Text resources without one are checked for JSON syntax only.
using TextResourceCheck = std::function<void(const std::string& path, const std::string& text)>;
using TextResourceChecks = std::map<std::string, TextResourceCheck, std::less<>>;

int ValidateAssets(const std::string& assetRoot, const std::function<void(std::string_view)>& report,
                   const TextResourceChecks& textChecks = {});

}  // namespace engine
