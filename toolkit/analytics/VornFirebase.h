#pragma once
// Starts the Firebase services once per run on the persistent object "VornFirebase": owns the
// analytics facade, the remote configuration and the level tracking, counts sessions and active
// days, reports the start-up analytics and announces when Firebase is ready and when the remote
// values are final.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "toolkit/analytics/UserActiveData.h"
#include "toolkit/common/PersistentLazySingleton.h"
#include "toolkit/remoteconfig/FirebaseSettings.h"

namespace sdk::firebase {
class App;
}

namespace VornToolKit {

class VornAnalytics;
class VornLevelTracking;
class VornRemoteConfig;

class VornFirebase : public PersistentLazySingleton<VornFirebase> {
  public:
    VornFirebase();
    ~VornFirebase() override;

    bool IsFirebaseInitialized = false;
    bool IsCheckDependencyFirebaseDone = false;
    UserActiveData userActiveData;
    FirebaseSettings firebaseSettings;
    bool IsUserActiveDayChange = false;  // a new active day, or the first run
    bool IsUserFirstOpen = false;
    float TimeStart = 0;  // engine time when Initialize ran: the zero of "loading_time"

    // Once per run, when the dependency check ends (true: Firebase is usable).
    engine::Event<bool> OnFirebaseInitializedEvent;
    // Once per run, when the remote values are final.
    engine::Event<> OnRemoteFetchDoneEvent;

    // Once per run; the common services start first. With Firebase switched off in the settings
    // the whole start-up, fetch done included, completes inside this call.
    static void Initialize();
    static VornAnalytics* Analytics();
    static VornRemoteConfig* RemoteConfig();
    static VornLevelTracking* LevelTracking();

    // Asks once per installation, when the remote switch allows it, and only on Android 13+.
    static void RequestNotificationPermissionsAndroid13();
    void CheckVersionAndroid(bool notificationPermissionsAndroid);

    // Saves the session and day counters.
    void OnAppInactive();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // "1, 3,x,8" -> {1, 3, 8}: pieces that are not decimal integers are skipped.
    static std::vector<std::int32_t> ParseCampaignList(std::string_view text);

  private:
    class Messaging;

    void Setup();
    void CountLaunch();
    void AttachComponents();
    engine::Routine DependencyRoutine();
    void CheckDependencies();
    void OnDependencyStatus(bool available, std::string_view statusName);
    void HandleFirebaseInitialized(bool flag);
    void StartMessaging();
    void StartUpAnalytics();
    void Debug(std::string_view line) const;
    void DebugProcess(std::string_view name, std::string_view msg) const;

    bool enableDebug = false, enableFirebase = false, enableRemoteConfig = false,
         enableAnalytics = false, enableFCM = false;
    engine::Ref<VornAnalytics> analytics;
    engine::Ref<VornRemoteConfig> remoteConfig;
    engine::Ref<VornLevelTracking> levelTracking;
    std::unique_ptr<sdk::firebase::App> app_;  // when no other part of the run made one
    std::unique_ptr<Messaging> messaging_;
    static inline std::uint64_t initializedRun_ = 0;
};

}  // namespace VornToolKit
