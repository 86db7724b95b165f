#pragma once
// Class-wide state of an SDK stand-in that belongs to one run: a new World starts it afresh, as
// a new process would.
#include <cstdint>
#include <memory>

#include "engine/core/World.h"

namespace sdk::standin {

template <class T>
class PerRun {
  public:
    T& Get() {
        const std::uint64_t serial = engine::World::Get().serial();
        if (!state_ || serial != serial_) {
            state_.reset();  // the old state lets go of its hooks before the new one takes any
            state_ = std::make_unique<T>();
            serial_ = serial;
        }
        return *state_;
    }

  private:
    std::unique_ptr<T> state_;
    std::uint64_t serial_ = 0;
};

}  // namespace sdk::standin
