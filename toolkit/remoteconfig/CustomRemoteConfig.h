#pragma once
#include <string>

namespace VornToolKit {

// One custom remote value: the key (exact, case-sensitive) and its current value as text.
struct CustomRemoteConfig {
    std::string key;
    std::string value;
};

}  // namespace VornToolKit
