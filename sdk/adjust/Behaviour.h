#pragma once
// How the Adjust stand-in behaves (assets/sdk/adjust.json): the attribution its server reports
// and how long that takes (real seconds).
#include <string>

#include "sdk/adjust/AdjustConfig.h"

namespace sdk::standin {
class ProfileChecks;
}

namespace sdk::adjust {

struct Behaviour {
    bool sendsAttribution = true;
    double attributionLatency = 2;
    AdjustAttribution attribution{"", "", "Organic", "Organic",
                                  "", "", "",        ""};  // adid: from the seed
    void Check(standin::ProfileChecks& checks) const;
};

Behaviour LoadBehaviour(const std::string& path);

}  // namespace sdk::adjust
