/*
 * Turns the argument list into an Options value and holds the usage text. ParseOptions walks the
 * arguments once, left to right; its two local lambdas share the loop index, so reading a value
 * also consumes that argument. Bad input returns nothing with error filled, while --help returns
 * nothing with help set and no message, so a caller has to look at help first. Assets, device and
 * seed may leave here unset, because RunGame can still take them from a scenario.
 */
#include "Options.h"

#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace vorn {

const char* Usage() {
    return "usage: vorn-game [--headless] [--assets DIR] [--device FILE] [--profile DIR] [--seed N]\n"
           "                 [--seconds S | --frames N] [--trace FILE] [--script FILE] [--screenshot FILE]\n"
           "                 [--record FILE]\n"
           "  --headless     run on the virtual clock without a window\n"
           "  --assets DIR   the asset folder (default: assets)\n"
           "  --device FILE  device profile (default: <assets>/devices/phone.json)\n"
           "  --profile DIR  where the player's saved state lives (default: profile)\n"
           "  --seed N       seed of every random generator (default: taken from the clock and logged)\n"
           "  --seconds S    stop after S seconds of real (virtual when headless) time\n"
           "  --frames N     stop after N frames\n"
           "  --trace FILE   write JSON lines of logs, scene loads, analytics events, ad requests\n"
           "  --script FILE  run a scenario (docs/scenario-format.md); exit status 1 if it fails\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --record FILE  write what the player did as a scenario that replays the run headless\n"
           "                 (--script FILE); the run then steps a fixed 1/60 s per frame\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error, bool& help) {
    Options o;
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the loop's own index forward, so the value is not looked at as an option
        // afterwards. It is taken as it stands, even when it begins with dashes.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // Works for each numeric field: the type of out picks floating-point or integer parsing,
        // and the integer result is cast to the field's type.
        auto number = [&](auto& out) {
            auto v = value();
            if (!v) return false;
            try {
                std::size_t used = 0;
                if constexpr (std::is_same_v<std::decay_t<decltype(out)>, double>)
                    out = std::stod(*v, &used);
                else
                    out = static_cast<std::decay_t<decltype(out)>>(std::stoll(*v, &used));
                // The parsers stop at the first character that does not fit: "60s" yields 60 with
                // used 2 against a size of 3. Throwing here sends it to the same message as text
                // without digits or a number out of range.
                if (used != v->size()) throw std::invalid_argument(*v);
            } catch (...) {
                error = std::string(a) + ": '" + *v + "' is not a number";
                return false;
            }
            return true;
        };
        std::optional<std::string> v;
        if (a == "--help" || a == "-h") {
            help = true;
            return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seed") {
            if (!number(o.seed)) return std::nullopt;
            // Zero is a valid seed, so the value alone cannot tell RunGame whether one was given.
            o.seedGiven = true;
        } else if (a == "--seconds") {
            if (!number(o.seconds)) return std::nullopt;
        } else if (a == "--frames") {
            if (!number(o.frames)) return std::nullopt;
        } else if (a == "--assets" || a == "--device" || a == "--profile" || a == "--trace" || a == "--script" ||
                   a == "--screenshot" || a == "--record") {
            if (!(v = value())) return std::nullopt;
            // The last branch takes whatever is left, so a name added to the condition above needs
            // its own branch here, or its value lands in record. A repeated option overwrites the
            // earlier value.
            std::string& slot = a == "--assets"       ? o.assets
                                : a == "--device"     ? o.device
                                : a == "--profile"    ? o.profile
                                : a == "--trace"      ? o.trace
                                : a == "--script"     ? o.script
                                : a == "--screenshot" ? o.screenshot
                                                      : o.record;
            slot = *v;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    // Also covers an explicit empty --profile value.
    if (o.profile.empty()) o.profile = "profile";
    return o;
}

}  // namespace vorn
