/*
 * Brings up Firebase and the toolkit components that depend on it. Initialize runs Setup once per
 * world run, which loads settings and user activity, counts the launch, attaches the components
 * and starts a coroutine that waits for the dependency check. The outcome travels through
 * HandleFirebaseInitialized to the components, and the coroutine then calls the start-up events
 * whether or not Firebase came up. The components must exist before the check begins, because its
 * handlers reach them through stored references.
 */
#include "toolkit/analytics/VornFirebase.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Enum.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/App.h"
#include "sdk/firebase/Messaging.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornLevelTracking.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/common/VornDebugLog.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {

namespace fb = sdk::firebase;

// Cloud Messaging's notifications; the token's value never reaches the log.
class VornFirebase::Messaging final : public fb::messaging::Listener {
  public:
    explicit Messaging(const VornFirebase& owner) : owner_(owner) {}
    void OnTokenReceived(const std::string&) override {
        owner_.Debug("Received a registration token");
    }
    void OnMessage(const fb::messaging::Message& message) override {
        owner_.Debug("Received a new message from: " + message.from);
    }

  private:
    const VornFirebase& owner_;
};

VornFirebase::VornFirebase() = default;

VornFirebase::~VornFirebase() {
    // The SDK holds a raw pointer to the listener, so it is withdrawn before messaging_ is
    // destroyed.
    if (messaging_) fb::messaging::SetListener(nullptr);
}

// Null when there is no singleton or its component is not attached, so callers must test the
// result. The two accessors below work the same way.
VornAnalytics* VornFirebase::Analytics() {
    VornFirebase* self = Instance();
    return self ? self->analytics.get() : nullptr;
}

VornRemoteConfig* VornFirebase::RemoteConfig() {
    VornFirebase* self = Instance();
    return self ? self->remoteConfig.get() : nullptr;
}

VornLevelTracking* VornFirebase::LevelTracking() {
    VornFirebase* self = Instance();
    return self ? self->levelTracking.get() : nullptr;
}

void VornFirebase::Initialize() {
    VornFirebase* self = Instance();
    const std::uint64_t run = engine::World::Get().serial();
    if (!self || initializedRun_ == run) return;
    VornCommon::Initialize();
    initializedRun_ = run;
    // Taken before Setup, so the loading time reported by LoadingEnd includes the work done there.
    self->TimeStart = static_cast<float>(engine::Time::time());
    self->Setup();
}

void VornFirebase::Setup() {
    userActiveData = UserActiveData::Load();
    firebaseSettings = FirebaseSettings::Load();
    enableFirebase = firebaseSettings.enableFirebase;
    enableRemoteConfig = firebaseSettings.enableRemoteConfig;
    enableAnalytics = firebaseSettings.enableAnalytics;
    enableFCM = firebaseSettings.enableFCM;
    // DisableAllDebugLog overrides the setting, even when debugMode is on.
    enableDebug = firebaseSettings.debugMode && !VornCommonConst::DisableAllDebugLog;
    // The order matters: CountLaunch logs through enableDebug, AttachComponents hands the flags
    // on, and the routine uses the attached components.
    CountLaunch();
    AttachComponents();
    StartCoroutine(DependencyRoutine());
}

void VornFirebase::CountLaunch() {
    const UserActiveData::Change change = userActiveData.CountLaunch(UserActiveData::LocalToday());
    // Both flags are kept for StartUpAnalytics, which runs only after the dependency check has
    // ended.
    IsUserActiveDayChange = change.dayChanged;
    IsUserFirstOpen = change.firstOpen;
    // Saved at once as well, so a run that is killed before it pauses still counts.
    userActiveData.Save();
    Debug(engine::text::Format("[User Active] Session {0}, Day {1}",
                               userActiveData.UserActiveSession, userActiveData.UserActiveDay));
}

void VornFirebase::AttachComponents() {
    engine::GameObject& go = gameObject();
    VornAnalytics& a = go.AddComponent<VornAnalytics>();
    a.EnableAnalytics = enableAnalytics;
    a.EnableDebug = enableDebug;
    a.campaignLevelCompleteValid = ParseCampaignList(firebaseSettings.campaignLevelCompleteValid);
    a.campaignAdTotalViewValid = ParseCampaignList(firebaseSettings.campaignAdTotalViewValid);
    a.campaignAdVideoViewValid = ParseCampaignList(firebaseSettings.campaignAdVideoViewValid);
    a.campaignAdInterViewValid = ParseCampaignList(firebaseSettings.campaignAdInterViewValid);
    a.campaignDayValid = ParseCampaignList(firebaseSettings.campaignDayValid);
    a.campaignSessionValid = ParseCampaignList(firebaseSettings.campaignSessionValid);
    analytics = &a;

    VornRemoteConfig& rc = go.AddComponent<VornRemoteConfig>();
    rc.EnableDebug = enableDebug;
    // The handler holds a Ref and tests it, since a fetch may finish after this object is gone.
    engine::Ref<VornFirebase> self(this);
    rc.OnRemoteFetchDoneEvent.Add([self] {
        if (VornFirebase* f = self.get()) f->OnRemoteFetchDoneEvent.Invoke();
    });
    remoteConfig = &rc;

    levelTracking = &go.AddComponent<VornLevelTracking>();
}

// Splits at commas and drops pieces that TryParseInt rejects, so "1,x,5" gives 1 and 5. Order and
// duplicates are kept.
std::vector<std::int32_t> VornFirebase::ParseCampaignList(std::string_view text) {
    std::vector<std::int32_t> out;
    while (true) {
        const std::size_t comma = text.find(',');
        // With no comma left, substr takes the whole rest, so the last piece is parsed before the
        // return below.
        if (auto n = engine::text::TryParseInt(text.substr(0, comma))) out.push_back(*n);
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}

engine::Routine VornFirebase::DependencyRoutine() {
    CheckDependencies();
    while (!IsCheckDependencyFirebaseDone) co_await engine::NextFrame();
    if (IsFirebaseInitialized) {
        if (enableFCM) StartMessaging();
        if (enableAnalytics) {
            DebugProcess("Firebase Analytics", "Initializedone");
            if (VornAnalytics* a = analytics.get()) a->LoadingStart();
        }
    } else if (VornRemoteConfig* rc = remoteConfig.get()) {
        // No remote fetch is started without Firebase, so it is marked as done here; otherwise it
        // would stay pending.
        rc->SetFetchDone();
    }
    StartUpAnalytics();
}

void VornFirebase::CheckDependencies() {
    if (!enableFirebase) {
        // Set before the handler runs, so listeners of the initialised event already see the check
        // as finished. The routine's wait then ends without skipping a frame.
        IsCheckDependencyFirebaseDone = true;
        HandleFirebaseInitialized(false);
        return;
    }
    DebugProcess("Firebase", "Start");
    fb::App* app = fb::App::GetInstance();
    // An existing app is reused; one created here is owned by app_.
    if (!app) {
        app_ = fb::App::Create();
        app = app_.get();
    }
    if (!app) {
        OnDependencyStatus(false, "no Firebase app");
        return;
    }
    engine::Ref<VornFirebase> self(this);
    app->CheckAndFixDependenciesAsync().OnCompletion(
        [self](const fb::Future<fb::DependencyStatus>& done) {
            VornFirebase* f = self.get();
            if (!f) return;
            // The result may be null. That counts as unavailable, and the future's error message
            // then stands in for the status name.
            const fb::DependencyStatus* status = done.result();
            const bool available = status && *status == fb::DependencyStatus::Available;
            f->OnDependencyStatus(available,
                                  status ? engine::EnumToString(*status) : done.error_message());
        });
}

void VornFirebase::OnDependencyStatus(bool available, std::string_view statusName) {
    if (!available) {
        Debug("Could not resolve all Firebase dependencies: " + std::string(statusName));
        HandleFirebaseInitialized(false);
    } else {
        Debug("Firebase initialized success!");
        if (fb::App* app = fb::App::GetInstance(); app && enableAnalytics)
            Guarded("Firebase analytics start", [app] { fb::analytics::Initialize(*app); });
        // Must precede InitializeRemote, because it runs the remote config's own Initialize first.
        HandleFirebaseInitialized(true);
        if (VornAnalytics* a = analytics.get()) a->IsFirebaseInitialized = IsFirebaseInitialized;
        if (VornRemoteConfig* rc = remoteConfig.get()) {
            rc->IsFirebaseInitialized = IsFirebaseInitialized;
            rc->InitializeRemote();
        }
    }
    // Set last, so the waiting routine resumes only after the components have been told the
    // outcome.
    IsCheckDependencyFirebaseDone = true;
}

// Runs on success and on failure, so listeners get an answer and remote config is initialised
// either way.
void VornFirebase::HandleFirebaseInitialized(bool flag) {
    IsFirebaseInitialized = flag;
    OnFirebaseInitializedEvent.Invoke(flag);
    DebugProcess("Firebase", engine::text::Format("Firebase Initialized: {0}", flag));
    if (VornRemoteConfig* rc = remoteConfig.get()) rc->Initialize();
}

void VornFirebase::StartMessaging() {
    DebugProcess("Firebase Messaging", "Initialize done");
    fb::App* app = fb::App::GetInstance();
    if (!app) return;
    // Created before the SDK receives its raw pointer; messaging_ keeps it alive until the
    // destructor.
    messaging_ = std::make_unique<Messaging>(*this);
    Guarded("Firebase messaging start", [&] { fb::messaging::Initialize(*app, messaging_.get()); });
}

void VornFirebase::StartUpAnalytics() {
    VornAnalytics* a = analytics.get();
    if (!a) return;
    if (IsUserFirstOpen) a->CampaignFirstOpen();
    // Without this test, a second launch on day 3 would log the day 3 milestone again.
    if (IsUserActiveDayChange) a->CampaignDay();
    a->CampaignSession();
    a->GeneralUserActive();
    a->SetPropertyDay();
    a->SetPropertySession();
}

void VornFirebase::RequestNotificationPermissionsAndroid13() {
    VornFirebase* self = Instance();
    VornRemoteConfig* rc = RemoteConfig();
    if (self && rc) self->CheckVersionAndroid(rc->NotificationPermissionsAndroid);
}

void VornFirebase::OnAppInactive() {
    userActiveData.Save();
}

void VornFirebase::OnApplicationPause(bool paused) {
    // Saves on entering the pause; resuming has nothing new to store.
    if (paused) userActiveData.Save();
}

void VornFirebase::OnApplicationQuit() {
    userActiveData.Save();
}

void VornFirebase::Debug(std::string_view line) const {
    if (enableDebug) VornDebugLog::LogDebug(line);
}

void VornFirebase::DebugProcess(std::string_view name, std::string_view msg) const {
    if (enableDebug) VornDebugLog::LogDebugGameProces(name, msg);
}

}  // namespace VornToolKit
