#pragma once
// Command-line options of vorn-game.
#include <cstdint>
#include <optional>
#include <string>

namespace vorn {

struct Options {
    bool headless = false;
    std::string assets;   // default: a scenario's "assets" line, else assets
    std::string device;   // profile file; default: a scenario's "device" line, else <assets>/devices/phone.json
    std::string profile;  // folder of the player's saved state; default ./profile
    // Without --seed: a scenario's "seed" line, else one taken from the clock (and logged).
    std::uint64_t seed = 0;
    bool seedGiven = false;
    double seconds = -1;  // run length; negative: until the window closes or the script ends
    long frames = -1;
    std::string trace;
    std::string script;
    std::string screenshot;  // written when the run ends
    std::string record;      // the player's input is written here as a scenario when the run ends
};

// Returns nothing and fills error on a bad command line; sets help when --help was asked.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error, bool& help);
const char* Usage();

}  // namespace vorn
