/*
 * Drives the static Device through its profile, haptics, links, permission requests and deep
 * links, and watches the effects from outside. Each call is checked by its result together with
 * what it leaves in the trace, the log or a callback. Permission answers depend on a clock that
 * the tests move by hand with Update, or through an attached World. As Device is shared by the
 * whole process, its state has to be reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Camera.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/web/Network.h"

namespace {

using engine::Device;

// Resets Device on both sides of a test and gathers the trace records made in between.
class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Device::Reset();
        listener_ = engine::trace::AddListener(
            [this](const engine::trace::Record& r) { records.push_back(r); });
    }
    void TearDown() override {
        // The listener holds this, so it must go before the fixture does.
        engine::trace::RemoveListener(listener_);
        Device::Reset();
    }
    // The pointers lead into records, so they hold only until the next record arrives and may move
    // the vector's storage.
    std::vector<const engine::trace::Record*> Records(std::string_view kind) const {
        std::vector<const engine::trace::Record*> found;
        for (const auto& r : records)
            if (r.kind == kind) found.push_back(&r);
        return found;
    }
    // A missing key reads as empty text; a value of another type makes std::get throw, which fails
    // the test.
    static std::string Text(const engine::trace::Record& r, std::string_view key) {
        const auto* v = r.Find(key);
        return v ? std::get<std::string>(*v) : std::string();
    }

    std::vector<engine::trace::Record> records;

  private:
    engine::trace::ListenerId listener_ = 0;
};

TEST_F(DeviceTest, ProfileSetsNetworkAndLaunchLink) {
    Device::Load("assets/devices/phone-offline.json");
    EXPECT_FALSE(engine::Network::IsReachable());
    EXPECT_EQ(Device::profile().name, "phone-offline");
    Device::Load("assets/devices/phone-zh-hans.json");
    // The first profile had switched the network off, so this shows that a second load sets it
    // anew.
    EXPECT_TRUE(engine::Network::IsReachable());
    EXPECT_EQ(Device::absoluteURL(), "vorn://level/3");
}

TEST_F(DeviceTest, VibrateTracesTheHaptic) {
    Device::Vibrate(engine::HapticType::Medium);
    Device::Vibrate(engine::HapticType::Heavy);
    auto haptics = Records("haptic");
    ASSERT_EQ(haptics.size(), 2u);
    EXPECT_EQ(Text(*haptics[0], "type"), "Medium");
    EXPECT_EQ(Text(*haptics[1], "type"), "Heavy");
}

struct Link {
    const char* url;
    bool opens;
};

// The fixture already brings ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class OpenUrlTest : public DeviceTest, public ::testing::WithParamInterface<Link> {};

TEST_P(OpenUrlTest, OnlyWebAndStoreLinksReachTheOpener) {
    std::vector<std::string> opened;
    // Stands in for the real opener, so no browser starts and accepted links can be counted.
    Device::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;
    EXPECT_EQ(Device::OpenURL(GetParam().url), GetParam().opens);
    EXPECT_EQ(opened.size(), GetParam().opens ? 1u : 0u);
    EXPECT_EQ(Records("open_url").size(), GetParam().opens ? 1u : 0u);
    EXPECT_EQ(log.lines.size(), GetParam().opens ? 0u : 1u) << "a refused link is an error";
}

// The scheme is matched without regard to case, so HTTP passes. Web links are refused for a space,
// a line break, a missing host or a leading dash, and other schemes for being neither web nor
// store.
INSTANTIATE_TEST_SUITE_P(
    Links, OpenUrlTest,
    ::testing::Values(Link{"https://example.org/privacy", true}, Link{"HTTP://example.org", true},
                      Link{"market://details?id=com.vorn.game", true},
                      Link{"file:///etc/passwd", false}, Link{"javascript:alert(1)", false},
                      Link{"https://example.org/a b", false},
                      Link{"https://example.org/\n--help", false}, Link{"http://", false},
                      Link{"-https://example.org", false}, Link{"", false}));

TEST_F(DeviceTest, StorePageIsBuiltFromTheApplicationId) {
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(Device::OpenStorePage("com.vorn.puzzle_game"));
    LogCapture log;
    // An ampersand would start another query parameter in the store address, so the id is refused
    // rather than passed on.
    EXPECT_FALSE(Device::OpenStorePage("com.vorn&x=1"));
    EXPECT_FALSE(Device::OpenStorePage(""));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.vorn.puzzle_game");
}

TEST_F(DeviceTest, PermissionIsAnsweredLaterFromTheProfile) {
    Device::Load("assets/devices/phone.json");  // grants after 0.5 s
    // Update takes the time itself, not a step. The request is therefore made at 10 and falls due
    // at 10.5, which is why 10.4 is too early.
    Device::Update(10);
    std::vector<bool> answers;
    Device::RequestNotificationPermission([&](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty()) << "never answered inside the request";
    Device::Update(10.4);
    EXPECT_TRUE(answers.empty());
    Device::Update(10.5);
    // A further update must not answer again.
    Device::Update(11);
    EXPECT_EQ(answers, std::vector<bool>{true});
    auto traced = Records("permission");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(Text(*traced[0], "name"), "android.permission.POST_NOTIFICATIONS");
}

TEST_F(DeviceTest, DenyingProfileDeniesAndARequestFromTheAnswerWaits) {
    Device::Load("assets/devices/tablet.json");  // denies after 1 s
    std::vector<bool> answers;
    Device::RequestNotificationPermission([&](bool granted) {
        answers.push_back(granted);
        // Only the first answer asks again, or the requests would never end.
        if (answers.size() == 1)
            Device::RequestNotificationPermission([&](bool g) { answers.push_back(g); });
    });
    Device::Update(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The second request was made at 1, so its one-second wait ends at 2; it is not answered in
    // the update that created it.
    Device::Update(2);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(DeviceTest, AttachedDeviceAnswersOnTheWorldsClock) {
    engine::World world;
    Device::Attach(world);
    world.Step();
    bool answered = false;
    Device::RequestNotificationPermission([&](bool) { answered = true; });
    // No direct Update here: the attached world moves the clock, and the answer must come between
    // 0.4 s and 0.6 s after the request.
    world.StepSeconds(0.4);
    EXPECT_FALSE(answered);
    world.StepSeconds(0.2);
    EXPECT_TRUE(answered);
}

TEST_F(DeviceTest, DeepLinkWhileRunningIsAnnounced) {
    std::string received;
    auto handle = Device::deepLinkActivated.Add([&](const std::string& url) { received = url; });
    Device::ActivateDeepLink("vorn://level/7");
    // The handler writes to a local variable while the event is static, so it must be removed
    // before the test returns.
    Device::deepLinkActivated.Remove(handle);
    EXPECT_EQ(received, "vorn://level/7");
    EXPECT_EQ(Device::absoluteURL(), "vorn://level/7");
}

}  // namespace

TEST(DeviceScreen, ProfileSetsTheEngineScreen) {
    engine::DeviceProfile p;
    p.screenWidth = 2048;
    p.screenHeight = 2732;
    p.dpi = 264;
    // Leaves 40 pixels free at the top and at the bottom: 40 + 2652 = 2692, and 2732 - 2692 = 40.
    p.safeArea = {0, 40, 2048, 2652};
    engine::Device::Apply(p);
    EXPECT_EQ(engine::Screen::width(), 2048);
    EXPECT_EQ(engine::Screen::height(), 2732);
    EXPECT_EQ(engine::Screen::dpi(), 264.f);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 40, 2048, 2652}));
    // This test has no fixture to clean up after it, so it resets Device itself.
    engine::Device::Reset();
}
