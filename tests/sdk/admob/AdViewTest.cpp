/*
 * Drives banner views through a simulated AdMob whose behaviour comes from a JSON profile,
 * checking pixel sizes, callback order, collapsible serving, failures and teardown. The fixture
 * pins the load latency to 0.5 s, and the tests move simulated time past it with Seconds or step
 * single frames with Frames. Callbacks land in the fixture's recorder as words, so a test compares
 * a whole sequence at once. A view has to be initialized before it loads, and it is a local of the
 * test body, so it is gone before the recorder it reports to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/admob/AdView.h"
#include "AdMobFixture.h"

namespace vorn::testing {
namespace {

using namespace sdk::admob;

// The unnamed namespace keeps this type local to the file, so other test files can define their
// own type of the same name with different events.
struct Heard : AdListener, PaidEventListener {
    std::vector<std::string> events;
    void OnAdOpened() override { events.push_back("opened"); }
    void OnAdClosed() override { events.push_back("closed"); }
    void OnAdLoaded() override { events.push_back("loaded"); }
    // The code becomes part of the word, so a comparison checks the reason as well as the failure:
    // code 3 is recorded as "failed:3".
    void OnAdFailedToLoad(const LoadAdError& e) override { events.push_back("failed:" + std::to_string(e.code)); }
    void OnAdImpression() override { events.push_back("impression"); }
    void OnPaidEvent(const AdValue&) override { events.push_back("paid"); }
};

class AdViewTest : public AdMobTest {
  protected:
    void SetUp() override {
        AdMobTest::SetUp();
        // Equal minimum and maximum latency leave no random spread, which is what lets the tests
        // assert that nothing has arrived at 0.4 s and everything has at 0.6 s.
        Profile(R"({"banner": {"latencyMin": 0.5, "latencyMax": 0.5}, "mrec": {"latencyMin": 0.5, "latencyMax": 0.5}})");
    }
    // Attaches the listeners before any load starts, so no event of the first load can be missed.
    void Make(AdView& view, const AdSize& size, AdPosition position = AdPosition::Bottom) {
        view.Initialize("ca-app-pub-3940256099942544/6300978111", size, position);
        view.SetAdListener(&heard);
        view.SetPaidEventListener(&heard);
    }
    static AdRequest Collapsible(const std::string& id) {
        AdRequest r;
        r.add_extra("collapsible", "bottom");
        // An empty id leaves the key out of the request altogether instead of sending an empty
        // value.
        if (!id.empty()) r.add_extra("collapsible_request_id", id);
        return r;
    }
    Heard heard;
};

TEST_F(AdViewTest, SizesInPixelsOnThePhone) {
    struct Case {
        const char* name;
        AdSize size;
        // Expected pixels are dp times 3: the standard banner is 320 × 50 dp, giving 960 × 150,
        // and the full-width sizes are 360 dp, giving 1080. The adaptive height of 162 is 54 dp.
        float width, height;
    };
    // 480 dpi: 3 pixels per dp; the screen is 360 × 800 dp.
    for (const Case& c : std::vector<Case>{
             {"standard", AdSize::Banner(), 960, 150},
             {"smart", AdSize::SmartBanner(), 1080, 270},
             {"adaptive", AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::kFullWidth), 1080, 162},
             {"medium rectangle", AdSize::MediumRectangle(), 900, 750}}) {
        SCOPED_TRACE(c.name);
        AdView view;
        // A view has no height until it has been initialized with a size.
        EXPECT_EQ(view.height_in_pixels(), 0);
        Make(view, c.size);
        EXPECT_FLOAT_EQ(view.width_in_pixels(), c.width);
        EXPECT_FLOAT_EQ(view.height_in_pixels(), c.height);
    }
}

TEST_F(AdViewTest, LoadedBannerIsOnScreenWithItsImpressionAndRevenue) {
    AdView view;
    Make(view, AdSize::Banner());
    view.LoadAd({});
    // At 0.4 s the 0.5 s load is still pending; the next 0.2 s brings the total to 0.6 s and
    // completes it.
    Seconds(0.4);
    EXPECT_TRUE(heard.events.empty());
    Seconds(0.2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "impression", "paid"}));
    EXPECT_TRUE(view.is_visible());
    view.Hide();
    EXPECT_FALSE(view.is_visible());
    view.Destroy();
    EXPECT_FALSE(view.is_loaded());
}

TEST_F(AdViewTest, ACollapsibleRequestIdIsServedCollapsibleOnce) {
    struct Step {
        std::string id;
        bool collapsible;
    };
    AdView view;
    Make(view, AdSize::Banner());
    std::vector<bool> served;
    // The order matters because the steps share one view: "id-1" is collapsible the first time and
    // plain when repeated, a new id is collapsible again, and a request without an id is not held
    // back by the earlier ones.
    for (const Step& s : std::vector<Step>{{"id-1", true}, {"id-1", false}, {"id-2", true}, {"", true}}) {
        view.LoadAd(Collapsible(s.id));
        Seconds(0.6);
        served.push_back(view.is_collapsible());
        EXPECT_EQ(view.is_collapsible(), s.collapsible) << "id " << s.id;
    }
    view.LoadAd({});
    Seconds(0.6);
    EXPECT_FALSE(view.is_collapsible()) << "a plain request is never collapsible";
}

TEST_F(AdViewTest, ACollapsibleBannerOpensExpandedUntilCollapsed) {
    AdView view;
    Make(view, AdSize::Banner());
    view.LoadAd(Collapsible("id-9"));
    Seconds(0.6);
    // The expanded state adds "opened" between the load and the impression, which a plain banner
    // does not report.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opened", "impression", "paid"}));
    auto* button = engine::GameObject::Find("AdOverlay/AdView/CollapseButton");
    ASSERT_TRUE(button);
    button->GetComponent<engine::ui::Button>()->onClick.Invoke();
    // The close is reported with the next frame, so one has to run before the events are read.
    Frames(1);
    EXPECT_EQ(heard.events.back(), "closed");
    EXPECT_TRUE(view.is_visible()) << "collapsed to its strip, still on screen";
    EXPECT_FALSE(engine::GameObject::Find("AdOverlay/AdView/CollapseButton")) << "no control once collapsed";
}

TEST_F(AdViewTest, AFailedLoadSaysWhyAndDestroyStopsPendingCallbacks) {
    // A fill rate of 0 with a single listed failure makes the outcome certain, whatever the seed.
    Profile(R"({"banner": {"latencyMin": 0.5, "latencyMax": 0.5, "fillRate": 0, "failures": [{"code": 3, "message": "No fill."}]}})");
    AdView view;
    Make(view, AdSize::Banner());
    view.LoadAd({});
    Seconds(0.6);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"failed:3"}));
    // The second load is still pending when the view is destroyed. Waiting 1 s goes well past its
    // 0.5 s latency, so a callback that survived would raise the count above 1.
    view.LoadAd({});
    view.Destroy();
    Seconds(1);
    EXPECT_EQ(heard.events.size(), 1u);
}

TEST_F(AdViewTest, AViewAtAPositionInDpIsDrawnThere) {
    AdView view;
    view.Initialize("unit", AdSize::MediumRectangle(), 30, 450);
    view.LoadAd({});
    Seconds(0.6);
    ASSERT_TRUE(view.is_visible());
    const auto records = trace_.Of("admob");
    // The format is looked up only once the call has matched, because && stops early; records of
    // other calls therefore need no "format" field, but every record visited must have "call".
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) {
        return std::get<std::string>(*r.Find("call")) == "view_loaded" &&
               std::get<std::string>(*r.Find("format")) == "mrec";
    }));
}

}  // namespace
}  // namespace vorn::testing
