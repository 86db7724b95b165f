/*
 * Starts the Facebook SDK from Initialize, which either activates the app directly or leaves that
 * to a completion callback, and registers a second callback that ties game time to visibility.
 */
#include "toolkit/analytics/VornFacebook.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/facebook/FB.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/common/VornDebugLog.h"

namespace VornToolKit {
namespace {

using sdk::facebook::FB;

void OnInitComplete() {
    // Completion alone does not prove success, so the SDK's state is asked before activating.
    if (FB::IsInitialized())
        FB::ActivateApp();
    else
        engine::log::Error("Failed to Initialize the Facebook SDK");
}

void OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace

void VornFacebook::Initialize() {
    VornFacebook* self = Instance();
    const std::uint64_t run = engine::World::Get().serial();
    if (!self || initializedRun_ == run) return;
    // Recorded before the SDK is called, so a failed start is not repeated within the same run.
    initializedRun_ = run;
    if (!VornCommonConst::DisableAllDebugLog) VornDebugLog::LogDebug("==> Initialized Facebook");
    Guarded("Facebook initialise", [] {
        if (FB::IsInitialized())
            FB::ActivateApp();
        else
            FB::Init([] { Guarded("Facebook activate", OnInitComplete); }, OnHideGame);
        FB::Mobile::SetAdvertiserTrackingEnabled(true);
    });
}

}  // namespace VornToolKit
