/*
 * Copies the common settings into global switches, then keeps connectionResult current. Update()
 * runs CheckStep() about once per second of real time; that step looks at the network card first
 * and, when probing is on and due, asks ConnectionManager, whose answer arrives in
 * HandleConnectionResult(). CheckStep() reads the copies in VornCommonConfig, not commonSettings,
 * so loaded values take effect only through Initialize().
 */
#include "toolkit/common/VornCommon.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/web/Network.h"
#include "toolkit/common/ConnectionManager.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/common/VornDebugLog.h"

namespace VornToolKit {

void VornCommon::Initialize() {
    VornCommon* self = Instance();
    std::uint64_t run = engine::World::Get().serial();
    // The mark is static and outlives the instance, so it holds the world's serial rather than a
    // flag, and a world with another serial initializes again. With no instance nothing is marked,
    // so a later call can still do the work.
    if (!self || initializedRun_ == run) return;
    initializedRun_ = run;

    self->commonSettings = CommonSettings::Load();
    const CommonSettings& s = self->commonSettings;
    VornCommonConst::EnableProductBuild = s.EnableProductBuild;
    // A product build turns all three debug switches off, whatever their own settings say.
    const bool forced = s.EnableProductBuild;
    VornCommonConst::DisableAllDebugLog = forced || s.DisableAllDebugLog;
    VornCommonConst::DisableAllDebugMode = forced || s.DisableAllDebugMode;
    VornCommonConst::DisableInGameDebug = forced || s.DisableInGameDebug;
    VornCommonConst::PolicyLink = s.PolicyLink;
    VornCommonConst::TermOfService = s.TermOfService;
    VornCommonConst::PackageNameIOS = s.PackageNameIOS;
    VornCommonConfig::EnableNetworkReachable = s.EnableCheckNetworkReachability;
    VornCommonConfig::EnableInternetConnection = s.EnableCheckInternetConnection;
    VornCommonConfig::IntervalCheckInternetConnection = s.IntervalCheckConnection;
    self->connectionResult = ConnectionResult::Working;
    // Written after the switches are known, so a production build stays silent.
    if (!VornCommonConst::DisableAllDebugLog)
        VornDebugLog::LogDebugGameProces("Common", "Initialize Helper");
}

bool VornCommon::IsInternetAvailability() {
    if (!VornCommonConfig::EnableNetworkReachable) return true;
    VornCommon* self = Instance();
    // Without an instance the answer is true, so callers are not blocked by a missing monitor.
    return !self || self->connectionResult == ConnectionResult::Working;
}

void VornCommon::ForceCheckInternetConnection() {
    if (VornCommon* self = Instance()) self->CheckStep();
}

VornCommonCanvas* VornCommon::UI() {
    VornCommon* self = Instance();
    return self ? self->ui_.get() : nullptr;
}

void VornCommon::Awake() {
    PersistentLazySingleton::Awake();
    // Tested after the base Awake(), so a copy that is not the registered instance builds no
    // second overlay.
    if (instance.get() == this) ui_ = &VornCommonCanvas::Create(transform());
}

void VornCommon::Update() {
    tick_ += engine::Time::unscaledDeltaTime();
    if (tick_ < 1) return;
    // Reset to zero rather than reduced by one, so a 3.5 s frame runs one check and not a burst of
    // three.
    tick_ = 0;
    CheckStep();
}

void VornCommon::CheckStep() {
    if (!VornCommonConfig::EnableNetworkReachable) return;
    if (!engine::Network::IsReachable()) {
        connectionResult = ConnectionResult::NetworkCardDisabled;
        return;
    }
    if (!VornCommonConfig::EnableInternetConnection) {
        // With no probing, the network card is the only signal: once it is back, so is the
        // connection (otherwise nothing would ever clear the loss).
        if (connectionResult == ConnectionResult::NetworkCardDisabled) connectionResult = ConnectionResult::Working;
        return;
    }
    const double minimum = VornCommonConfig::MinIntervalCheckInternetConnection;
    // While the connection is lost the probe runs at the minimum interval, so recovery is noticed
    // sooner. While it works the configured interval applies, raised to the minimum if it is
    // shorter.
    const double interval =
        connectionResult != ConnectionResult::Working
            ? minimum
            : std::max<double>(VornCommonConfig::IntervalCheckInternetConnection, minimum);
    const double now = engine::Time::unscaledTime();
    // The one-second tick lands on whole seconds only up to rounding; a millisecond of slack
    // keeps a 5 s interval from turning into 6 s.
    if (now - lastTimeCheckInternetConnection + 1e-3 < interval) return;
    // Stamped before the request goes out, so a slow answer does not let every tick start another
    // probe.
    lastTimeCheckInternetConnection = now;
    auto* manager = ConnectionManager::Instance();
    if (!manager) return;
    // The answer may come after this object is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<VornCommon> self(this);
    manager->CheckConnection([self](ConnectionResult result) {
        if (auto* common = self.get()) common->HandleConnectionResult(result);
    });
}

void VornCommon::HandleConnectionResult(ConnectionResult result) {
    if (!VornCommonConst::DisableAllDebugLog)
        VornDebugLog::LogDebug("[TeskCommon] ==> Handle Connection Result " +
                               engine::EnumToString(result));
    // With probing on, this is what ends a loss: the network card coming back does not restore
    // Working by itself.
    connectionResult = result;
}

}  // namespace VornToolKit
