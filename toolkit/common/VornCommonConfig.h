#pragma once
// Process-wide connectivity-check configuration. The three switches come from the common
// settings at initialisation and may be replaced by remote values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VornToolKit {

struct VornCommonConfig {
    static inline float MinIntervalCheckInternetConnection = 5;
    // Until the app names its backend, the probe route of a backend on this machine's port 80.
    static inline std::vector<std::string> DomainsCheckInternet{"http://127.0.0.1/generate_204"};
    static inline bool EnableNetworkReachable = true;
    static inline bool EnableInternetConnection = true;
    static inline std::int32_t IntervalCheckInternetConnection = 30;
    // Seconds of real time a probe may take before it counts as failed.
    static inline double ProbeTimeOut = 5;

    // Points the probe list at "<baseUrl>/generate_204" (baseUrl like "http://127.0.0.1:8123").
    static void SetProbeBaseUrl(std::string_view baseUrl);
};

}  // namespace VornToolKit
