#pragma once
// Optional steps (SDK calls, report callbacks) must not break the flow around them: a failure
// is logged as a warning and swallowed.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace VornToolKit {

template <class F>
void Guarded(std::string_view what, F&& step) {
    try {
        std::forward<F>(step)();
    } catch (const std::exception& e) {
        engine::log::Warning(std::string(what) + " failed: " + e.what());
    } catch (...) {
        engine::log::Warning(std::string(what) + " failed");
    }
}

}  // namespace VornToolKit
