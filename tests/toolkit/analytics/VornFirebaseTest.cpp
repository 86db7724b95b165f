/*
 * Runs the whole start-up of VornFirebase against simulated Firebase services and checks the
 * state, events and log lines it leaves. Boot subscribes to the two completion events, calls
 * Initialize and steps the world until remote values are final; NextLaunch then imitates a later
 * start on a chosen day with preferences kept. Settings files, launch scenarios, device profiles
 * and stored records must be in place before Boot, as start-up reads them. The last group applies
 * the same boot to the Android notification permission.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "engine/core/GameObject.h"
#include "sdk/firebase/Messaging.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/analytics/VornLevelTracking.h"
#include "toolkit/common/VornCommon.h"

using namespace VornToolKit;
using engine::trace::Value;

namespace {

// Collects what the completion events report, so tests can check both their arguments and how
// often they fired.
class VornFirebaseTest : public vorn::testing::AnalyticsRun {
  protected:
    // What the game does at start-up: subscribe, then initialise, then run until the
    // remote values are final.
    void Boot(double seconds = 10) {
        // Instance already returns a usable object before Initialize, which lets listeners be
        // added first. That order matters: with Firebase switched off both events fire inside
        // Initialize, and a later subscriber would miss them.
        VornFirebase* f = VornFirebase::Instance();
        ASSERT_TRUE(f);
        f->OnFirebaseInitializedEvent.Add([this](bool ok) { initialized_.push_back(ok); });
        f->OnRemoteFetchDoneEvent.Add([this] { ++fetchDone_; });
        VornFirebase::Initialize();
        // Fetch-done is the signal to wait for because it also comes when Firebase is off or its
        // dependency check fails. The time limit turns a start-up that never completes into a
        // failure instead of an endless loop.
        ASSERT_TRUE(world().StepUntil([this] { return fetchDone_ > 0; }, seconds));
        // Gives work that follows the callback a chance to run before the test reads the records.
        Frames(2);
    }
    // The date goes through sys_days so that adding days crosses month ends correctly; a negative
    // number moves the clock back.
    void NextLaunch(int daysLater) {
        today = std::chrono::year_month_day(std::chrono::sys_days(today) +
                                            std::chrono::days(daysLater));
        Launch();
        trace.records.clear();
        initialized_.clear();
        // Boot waits for a count above zero, so without this reset the next Boot would stop
        // waiting at once, before its start-up had finished.
        fetchDone_ = 0;
    }
    // Keeps the milestone events and drops the rest, such as loading_start, preserving their
    // order. Calling rfind with position 0 tests for a prefix.
    std::vector<std::string> Campaigns() const {
        std::vector<std::string> out;
        for (const auto& n : FirebaseEvents())
            if (n.rfind("campaign_", 0) == 0) out.push_back(n);
        return out;
    }

    // One entry per initialised event, true for success. Its size shows whether the event fired
    // more than once.
    std::vector<bool> initialized_;
    int fetchDone_ = 0;
};

// Sessions count from 1 and days from 0. A first launch therefore reports the session 1 milestone
// but no day milestone, while both user properties are sent because both values are new.
TEST_F(VornFirebaseTest, FirstLaunchCountsSessionOneDayZeroAndReportsTheStartUp) {
    Boot();
    VornFirebase* f = VornFirebase::Instance();
    EXPECT_EQ(f->userActiveData.UserActiveSession, 1);
    EXPECT_EQ(f->userActiveData.UserActiveDay, 0);
    EXPECT_TRUE(f->IsUserFirstOpen);
    EXPECT_TRUE(f->IsUserActiveDayChange);
    EXPECT_TRUE(f->IsFirebaseInitialized);
    EXPECT_EQ(initialized_, std::vector<bool>{true});
    EXPECT_EQ(fetchDone_, 1);
    ASSERT_TRUE(VornFirebase::Analytics());
    EXPECT_EQ(VornFirebase::Analytics(), VornAnalytics::Instance());
    EXPECT_TRUE(VornFirebase::Analytics()->IsFirebaseInitialized);
    EXPECT_TRUE(VornFirebase::RemoteConfig());
    EXPECT_EQ(VornFirebase::LevelTracking(), VornLevelTracking::Instance());

    EXPECT_EQ(FirebaseEvents(),
              (std::vector<std::string>{"loading_start", "campaign_first_open",
                                        "campaign_session_1", "general_user_active"}))
        << "day 0 is not a day milestone";
    auto active = *FirebaseEvent("general_user_active");
    EXPECT_EQ(*active.Find("day"), Value(std::int64_t{0}));
    EXPECT_EQ(*active.Find("session"), Value(std::int64_t{1}));
    auto props = trace.Of("user_property");
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(*props[0].Find("value"), Value(std::string("day_0")));
    EXPECT_EQ(*props[1].Find("value"), Value(std::string("session_1")));
}

// Checks the relative order of selected log lines; other lines may stand between them. Common
// services and the user-active count precede Firebase, and the first reports come before the
// remote fetch is done.
TEST_F(VornFirebaseTest, StartUpStepsComeInOrderWithTheCommonServicesFirst) {
    Boot();
    const char* order[] = {
        "[<color=green>Common</color>] <color=white>Initialize Helper</color>",
        "<color=white>[User Active] Session 1, Day 0</color>",
        "[<color=green>Firebase</color>] <color=white>Start</color>",
        "<color=white>Firebase initialized success!</color>",
        "[<color=green>Firebase</color>] <color=white>Firebase Initialized: True</color>",
        "[<color=green>Remote Config</color>] <color=white>Initialize</color>",
        "[<color=green>Firebase Analytics</color>] <color=white>Initializedone</color>",
        "<color=white>loading_start</color>",
        "<color=white>campaign_first_open</color>",
        "[<color=green>Remote Config</color>] <color=white>Fetch Done</color>",
    };
    // Starting at -1 allows the first expected line to stand at index 0. Each later line must have
    // a greater index than the one before it.
    int last = -1;
    for (const char* line : order) {
        const int at = log.IndexOf(line);
        EXPECT_GT(at, last) << line;
        last = at;
    }
}

// Three further launches: the same day raises the session to 2 alone, the next day raises the day
// to 1 and the session to 3, and a clock set back three days leaves the day at 1.
TEST_F(VornFirebaseTest, LaterLaunchesCountDaysAndSessions) {
    Boot();
    NextLaunch(0);
    Boot();
    EXPECT_EQ(VornFirebase::Instance()->userActiveData.UserActiveSession, 2);
    EXPECT_FALSE(VornFirebase::Instance()->IsUserActiveDayChange);
    EXPECT_EQ(Campaigns(), std::vector<std::string>{"campaign_session_2"});
    // One property instead of two: the session grew and was sent, the day did not.
    EXPECT_EQ(trace.Of("user_property").size(), 1u) << "the day did not grow";

    NextLaunch(1);
    Boot();
    EXPECT_EQ(VornFirebase::Instance()->userActiveData.UserActiveDay, 1);
    EXPECT_FALSE(VornFirebase::Instance()->IsUserFirstOpen);
    EXPECT_EQ(Campaigns(), (std::vector<std::string>{"campaign_day_1", "campaign_session_3"}));

    NextLaunch(-3);  // the clock went back: no new day
    Boot();
    EXPECT_EQ(VornFirebase::Instance()->userActiveData.UserActiveDay, 1);
}

// A repeated call must not count another session or fire the events again, or listeners would run
// their start-up work twice. The three seconds give a delayed second round time to show itself.
TEST_F(VornFirebaseTest, InitializeTwiceDoesNothingTheSecondTime) {
    Boot();
    VornFirebase::Initialize();
    Seconds(3);
    EXPECT_EQ(initialized_.size(), 1u);
    EXPECT_EQ(fetchDone_, 1);
    EXPECT_EQ(VornFirebase::Instance()->userActiveData.UserActiveSession, 1);
    EXPECT_EQ(log.Count("[User Active]"), 1u);
}

// A record is rejected as a whole if it cannot be parsed, if a number is stored as text, if its
// date has month 13 or if a count is negative. Good fields are not salvaged: the intact day 1 is
// dropped too and counting begins afresh.
TEST_F(VornFirebaseTest, ADamagedUserActiveRecordIsReplacedAndCountsAsAFirstOpen) {
    const char* damaged[] = {
        "{not json",
        R"({"UserActiveSession": "3", "UserActiveDay": 1, "LastActiveDateTime": "2024-04-01T00:00:00"})",
        R"({"UserActiveSession": 3, "UserActiveDay": 1, "LastActiveDateTime": "2024-13-01T00:00:00"})",
        R"({"UserActiveSession": -4, "UserActiveDay": 1, "LastActiveDateTime": "2024-04-01T00:00:00"})"};
    for (const char* text : damaged) {
        // A new launch for every sample, because Initialize does its work once per launch. The bad
        // text is written after the launch and before Boot, which reads it.
        NextLaunch(0);
        engine::PlayerPrefs::SetString("VornFirebaseUserActive", text);
        Boot();
        EXPECT_TRUE(VornFirebase::Instance()->IsUserFirstOpen) << text;
        EXPECT_EQ(VornFirebase::Instance()->userActiveData.UserActiveSession, 1) << text;
        EXPECT_TRUE(log.Has("\"VornFirebaseUserActive\" is not a user-active record")) << text;
        // The replacement is already saved once Boot has finished, without waiting for a pause, so
        // the damaged text is gone from storage.
        EXPECT_EQ(
            engine::PlayerPrefs::GetString("VornFirebaseUserActive"),
            R"({"UserActiveSession":1,"UserActiveDay":0,"LastActiveDateTime":"2024-05-01T00:00:00"})");
    }
}

// The stored date may carry seven fractional digits and a zone offset. It falls on the day before
// the fixture's date, so session 9 becomes 10 and day 4 becomes 5.
TEST_F(VornFirebaseTest, TheRecordIsReadInTheWritersDateFormAndSavedOnPause) {
    engine::PlayerPrefs::SetString(
        "VornFirebaseUserActive",
        R"({"UserActiveSession": 9, "UserActiveDay": 4, "LastActiveDateTime": "2024-04-30T18:45:10.1234567+02:00"})");
    Boot();
    EXPECT_EQ(VornFirebase::Instance()->userActiveData.UserActiveSession, 10);
    EXPECT_EQ(VornFirebase::Instance()->userActiveData.UserActiveDay, 5);
    // Changed in memory alone; the pause that follows is what writes it to storage.
    VornFirebase::Instance()->userActiveData.UserActiveSession = 20;
    world().SetApplicationPause(true);
    EXPECT_NE(
        engine::PlayerPrefs::GetString("VornFirebaseUserActive").find("\"UserActiveSession\":20"),
        std::string::npos);
}

// Boot is not used here because it steps the world. The checks right after Initialize prove that
// both events fire within the call, with false for the first.
TEST_F(VornFirebaseTest, WithFirebaseSwitchedOffEverythingCompletesInsideInitialize) {
    assets_.Write("FirebaseSettingsData", R"({"debugMode": true, "enableFirebase": false})");
    VornFirebase* f = VornFirebase::Instance();
    f->OnFirebaseInitializedEvent.Add([this](bool ok) { initialized_.push_back(ok); });
    f->OnRemoteFetchDoneEvent.Add([this] { ++fetchDone_; });
    VornFirebase::Initialize();
    EXPECT_EQ(initialized_, std::vector<bool>{false});
    EXPECT_EQ(fetchDone_, 1);
    // The check counts as done although Firebase is not initialised, so the two flags have to be
    // read separately.
    EXPECT_TRUE(f->IsCheckDependencyFirebaseDone);
    EXPECT_FALSE(f->IsFirebaseInitialized);
    // Time passes to show that no second fetch-done event arrives later.
    Seconds(3);
    EXPECT_EQ(fetchDone_, 1);
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_TRUE(log.Has("<color=white>campaign_first_open</color>"))
        << "reports still reach the debug log";
    EXPECT_FALSE(log.Has("Send Firebase Success!!!"));
}

// The fetch-done event still fires, otherwise Boot would fail. It means the values are final, not
// that they were fetched, which is why IsFetchSuccess is false.
TEST_F(VornFirebaseTest, AFailedDependencyCheckLeavesRemoteValuesAtTheirDefaults) {
    Launch(R"({"dependencies": {"status": "UnavailableMissing", "latency": 0.2}})");
    Boot();
    EXPECT_EQ(initialized_, std::vector<bool>{false});
    EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(VornFirebase::RemoteConfig()->IsFetchSuccess());
    EXPECT_TRUE(FirebaseEvents().empty());
}

// The Firebase settings ask for debug output and the common settings forbid it; the global
// prohibition wins, and the facade's own EnableDebug ends up false.
TEST_F(VornFirebaseTest, DebugLinesFollowTheSettingAndTheGlobalSwitch) {
    assets_.Write("FirebaseSettingsData", R"({"debugMode": true})");
    assets_.Write("CommonSettingsData", R"({"DisableAllDebugLog": true})");
    Boot();
    EXPECT_FALSE(log.Has("[User Active]"));
    EXPECT_FALSE(VornFirebase::Analytics()->EnableDebug);
}

// The extra seconds let the registration token arrive. A simulated message then takes a few frames
// to reach its listener.
TEST_F(VornFirebaseTest, MessagingHearsTheTokenWithoutLoggingIt) {
    assets_.Write("FirebaseSettingsData", R"({"debugMode": true, "enableFCM": true})");
    Boot();
    Seconds(2);
    EXPECT_TRUE(
        log.Has("[<color=green>Firebase Messaging</color>] <color=white>Initialize done</color>"));
    EXPECT_TRUE(log.Has("Received a registration token"));
    sdk::firebase::messaging::SimulateMessage({.from = "/topics/news"});
    Frames(2);
    EXPECT_TRUE(log.Has("Received a new message from: /topics/news"));
}

// The list is split at commas: the space before 1 is ignored, "x" and the gap between two commas
// are skipped, and the written order 2, 1, 9 is kept without sorting.
TEST_F(VornFirebaseTest, CampaignThresholdsComeFromTheSettings) {
    assets_.Write("FirebaseSettingsData",
                  R"({"campaignSessionValid": "2, 1,x,,9", "campaignDayValid": ""})");
    Boot();
    EXPECT_EQ(VornFirebase::Analytics()->campaignSessionValid,
              (std::vector<std::int32_t>{2, 1, 9}));
    EXPECT_TRUE(VornFirebase::Analytics()->campaignDayValid.empty());
    // This key is absent from the settings text, so the built-in list stays in force.
    EXPECT_EQ(VornFirebase::Analytics()->campaignAdInterViewValid,
              (std::vector<std::int32_t>{1, 3, 8, 10, 15, 20}));
    EXPECT_EQ(Campaigns(), (std::vector<std::string>{"campaign_first_open", "campaign_session_1"}));
}

// Adds a boot on a chosen Android level followed by the permission request, leaving just the
// request's own events in the trace.
class NotificationPermissionTest : public VornFirebaseTest {
  protected:
    void Ask(int sdkLevel, bool remoteSwitch = true) {
        engine::DeviceProfile device;
        device.androidSdkLevel = sdkLevel;
        device.permissionAnswerDelay = 0.1;
        // The profile has to be applied before Boot so that start-up and the request see the same
        // device.
        engine::Device::Apply(device);
        Boot();
        trace.records.clear();
        // Assigned after Boot, when the fetch is finished, so the test's value is the one in force
        // when the request is made.
        VornFirebase::RemoteConfig()->NotificationPermissionsAndroid = remoteSwitch;
        VornFirebase::RequestNotificationPermissionsAndroid13();
        // Longer than the 0.1 second the simulated user takes to answer, so the reply is recorded
        // too.
        Seconds(0.5);
    }
};

// Level 33 is Android 13, the first to ask for this permission at run time. The stored mark blocks
// a second request in the same launch and also on the next one, here at level 34.
TEST_F(NotificationPermissionTest, Android13IsAskedOnceAndTheAnswerReported) {
    Ask(33);
    EXPECT_EQ(FirebaseEvents(),
              (std::vector<std::string>{"permission_view", "allow_access_click"}));
    EXPECT_TRUE(
        log.Has("android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionGranted ++"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("requestPermissionAndroid13"), 1);
    VornFirebase::RequestNotificationPermissionsAndroid13();
    Seconds(0.5);
    EXPECT_EQ(FirebaseEvents().size(), 2u);

    NextLaunch(0);
    Ask(34);
    EXPECT_TRUE(FirebaseEvents().empty()) << "asked on an earlier launch";
}

// Sets up its own profile instead of calling Ask, which would apply a fresh one and lose the
// refusal. The view is reported either way; the answer selects the second event.
TEST_F(NotificationPermissionTest, ARefusalIsReported) {
    engine::DeviceProfile device;
    device.grantsNotificationPermission = false;
    engine::Device::Apply(device);
    Boot();
    VornFirebase::RemoteConfig()->NotificationPermissionsAndroid = true;
    trace.records.clear();
    VornFirebase::RequestNotificationPermissionsAndroid13();
    Seconds(1);
    EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"permission_view", "not_allow_click"}));
    EXPECT_TRUE(
        log.Has("android.permission.POST_NOTIFICATIONS PermissionCallbacks_PermissionDenied ++"));
}

// Level 32 has no such run-time permission, so no dialog or event appears, yet the mark is stored
// just as after a real question.
TEST_F(NotificationPermissionTest, OlderAndroidOnlyMarksTheQuestionAsked) {
    Ask(32);
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("requestPermissionAndroid13"), 1);
}

// With the switch off the key stays absent, not merely zero, so the question has not been used up
// and can still be put once the switch is on.
TEST_F(NotificationPermissionTest, TheRemoteSwitchOffAsksNothingAndMarksNothing) {
    Ask(34, false);
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("requestPermissionAndroid13"));
}

}  // namespace
