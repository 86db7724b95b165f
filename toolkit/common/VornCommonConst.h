#pragma once
// Process-wide build switches and links, copied from the common settings at initialisation.
#include <string>

namespace VornToolKit {

struct VornCommonConst {
    static inline bool EnableProductBuild = false;
    static inline bool DisableAllDebugMode = false;
    static inline bool DisableAllDebugLog = false;
    static inline bool DisableInGameDebug = false;
    static inline std::string PolicyLink;
    static inline std::string TermOfService;
    static inline std::string PackageNameIOS;
};

}  // namespace VornToolKit
