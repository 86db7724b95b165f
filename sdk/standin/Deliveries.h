#pragma once
// Calls an SDK stand-in owes its caller (completions, callbacks), run on the main thread from
// the current World's Input phase once their delay of real seconds has passed; never inside the
// call that queued them. Calls queued under an earlier World are dropped with it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sdk/standin/WorldHooks.h"

namespace sdk::standin {

class Deliveries {
  public:
    Deliveries() = default;
    Deliveries(const Deliveries&) = delete;
    Deliveries& operator=(const Deliveries&) = delete;

    // Calls due at the same frame run in the order they were queued. Needs a World.
    void After(double seconds, std::function<void()> call);
    std::size_t pending() const { return calls_.size(); }

  private:
    struct Call {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    void Attach();
    void Run();

    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    WorldHooks hooks_;
    std::shared_ptr<int> life_ = std::make_shared<int>();
};

}  // namespace sdk::standin
