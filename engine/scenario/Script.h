#pragma once
// A scenario script: one step per line (see docs/scenario-format.md).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::scenario {

struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct Script {
    std::string file;
    std::vector<Step> steps;
    // Run settings ("seed N", "device FILE", "assets DIR" before the first step); the host
    // applies them before the run starts, unless its command line sets them.
    std::optional<std::uint64_t> seed;
    std::string device;
    std::string assets;
};

// Splits lines into words (double quotes group, `\"` and `\\` escape, `#` starts a comment).
// On a malformed line, returns nothing and sets error to "file:line: what".
std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error);
std::optional<Script> LoadScript(const std::string& path, std::string& error);

}  // namespace engine::scenario
