#pragma once
// Whether the device has a network at all. Without one, web requests fail with ConnectionError
// and never touch the network; switching it off also fails the requests in flight. Main thread.
namespace engine {

class Network {
  public:
    static bool IsReachable() { return reachable_; }
    static void SetReachable(bool reachable);

  private:
    static inline bool reachable_ = true;
};

}  // namespace engine
