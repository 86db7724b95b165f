#pragma once
// The toolkit's coloured debug lines (console rich-text tags), written to the engine's
// information log. Callers decide whether their debug switch allows a line.
#include <string>
#include <string_view>

namespace VornToolKit {

struct VornDebugLog {
    static void LogDebug(std::string_view msg);
    static void LogDebugGameProces(std::string_view name, std::string_view msg);
    static void LogDebug(std::string_view name, std::string_view msg);
    static void LogDebug(std::string_view name, std::string_view msg, std::string_view desc);

    // The line each operation writes.
    static std::string Line(std::string_view msg);
    static std::string GameProcesLine(std::string_view name, std::string_view msg);
    static std::string Line(std::string_view name, std::string_view msg);
    static std::string Line(std::string_view name, std::string_view msg, std::string_view desc);
};

}  // namespace VornToolKit
