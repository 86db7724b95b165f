/*
 * Replaces the whole probe list with one address, dropping trailing slashes so that the join never
 * doubles them.
 */
#include "toolkit/common/VornCommonConfig.h"

namespace VornToolKit {

void VornCommonConfig::SetProbeBaseUrl(std::string_view baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
    DomainsCheckInternet = {std::string(baseUrl) + "/generate_204"};
}

}  // namespace VornToolKit
