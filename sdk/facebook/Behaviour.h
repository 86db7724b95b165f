#pragma once
// How the Facebook stand-in behaves (assets/sdk/facebook.json): whether Init works and how long
// it takes (real seconds).
#include <string>

namespace sdk::standin {
class ProfileChecks;
}

namespace sdk::facebook {

struct Behaviour {
    bool initSucceeds = true;
    double initLatency = 0.5;
    void Check(standin::ProfileChecks& checks) const;
};

Behaviour LoadBehaviour(const std::string& path);

}  // namespace sdk::facebook
