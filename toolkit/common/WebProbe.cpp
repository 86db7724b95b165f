/*
 * Runs one GET and suspends until it finishes or the unscaled-clock deadline passes, then judges
 * the result.
 */
#include "toolkit/common/WebProbe.h"

#include "engine/core/Time.h"
#include "engine/web/WebClient.h"

namespace VornToolKit {

// The flag is held by reference across the wait, so the caller's variable must outlive the
// routine.
engine::Routine ProbeUrl(std::string url, double timeOut, bool& answered) {
    answered = false;
    const double deadline = engine::Time::unscaledTime() + timeOut;
    auto request = engine::WebClient::Main().Get(std::move(url), timeOut);
    engine::WebRequest* r = request.get();
    co_await engine::WaitUntil(
        [r, deadline] { return r->isDone() || engine::Time::unscaledTime() >= deadline; });
    answered = r->result() == engine::WebResult::Success && r->error().empty();
}

}  // namespace VornToolKit
