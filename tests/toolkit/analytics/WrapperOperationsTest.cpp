/*
 * Calls the Adjust, Facebook and AppsFlyer wrappers and checks what reaches the trace, where each
 * simulated SDK call leaves a record. Start-up and shares take simulated time, so the tests
 * advance frames or seconds between a call and the check on its result. For Adjust the order of
 * the switches matters, since each event is judged by the state at the moment it is logged. The
 * AppsFlyer forwarders are expected to leave no record at all.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "toolkit/analytics/VornAdjust.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFacebook.h"

using namespace VornToolKit;
using engine::trace::Value;

namespace {

class WrapperOperationsTest : public vorn::testing::AnalyticsRun {
  protected:
    std::vector<std::string> Calls(const char* kind) const {
        std::vector<std::string> out;
        for (const auto& r : trace.Of(kind))
            if (const Value* call = r.Find("call")) out.push_back(std::get<std::string>(*call));
        return out;
    }
};

TEST_F(WrapperOperationsTest, AdjustPassThroughsChangeWhatTheSdkSends) {
    VornAdjust::Initialize();
    // Initialisation needs a couple of frames before the instance is used.
    Frames(2);
    VornAdjust* adjust = VornAdjust::Instance();
    VornAdjust::AddGlobalPartnerParameter("store", "play");
    // The empty ParamValue stands for an event without a value. The same event is logged three
    // times, so the records differ only through the switches around them.
    adjust->LogEvent("home_view", "", ParamValue{});
    VornAdjust::RemoveGlobalPartnerParameters();
    VornAdjust::SetOfflineMode(true);
    adjust->LogEvent("home_view", "", ParamValue{});
    // Going online before disabling matters: the held event is released here, and the third event
    // is then refused for being disabled, not held for being offline.
    VornAdjust::SetOfflineMode(false);
    VornAdjust::SetEnabled(false);
    EXPECT_FALSE(VornAdjust::IsEnabled());
    adjust->LogEvent("home_view", "", ParamValue{});
    VornAdjust::SetEnabled(true);
    EXPECT_TRUE(VornAdjust::IsEnabled());
    VornAdjust::GdprForgetMe();
    VornAdjust::SetEnabled(true);
    // Forgetting the device is final: the SetEnabled(true) just before has no effect, although the
    // same call worked earlier.
    EXPECT_FALSE(VornAdjust::IsEnabled()) << "a forgotten device stays off";

    const auto events = trace.Of("adjust_event");
    // Refused and held events are recorded as well, so the count is 3 while only the first was
    // sent directly.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(*events[0].Find("partner.store"), Value(std::string("play")));
    EXPECT_EQ(*events[0].Find("sent"), Value(true));
    EXPECT_EQ(events[1].Find("partner.store"), nullptr);
    EXPECT_EQ(*events[1].Find("held"), Value(true));
    EXPECT_EQ(*events[2].Find("sent"), Value(false));
    const auto online = trace.Of("adjust");
    EXPECT_TRUE(std::any_of(online.begin(), online.end(), [](const auto& r) {
        // Other Adjust records lack this field, so the pointer is tested before it is read.
        const Value* held = r.Find("sent_held");
        return held && *held == Value(std::int64_t{1});
    })) << "the held event goes out when back online";
    EXPECT_EQ(VornAdjust::GetAdid().size(), 32u);
}

TEST_F(WrapperOperationsTest, FacebookEventsLeaveOutEmptyValuesAndSharesAnswer) {
    VornFacebook::Initialize();
    Seconds(2);
    VornFacebook* fb = VornFacebook::Instance();
    // One number, one empty value and one text, to show that the empty one is dropped without
    // disturbing its neighbours.
    const EventParam params[] = {{"level", std::int64_t{3}}, {"none", ParamValue{}}, {"mode", std::string_view("hard")}};
    // The four calls go through four overloads: name only, one key and value, a parameter list,
    // and a sum with a parameter list.
    fb->LogEvent("level_start");
    fb->LogEvent("level_start", "level", std::int64_t{4});
    fb->LogEvent("level_start", params);
    fb->LogEvent("purchase", 1.5, params);
    const auto events = trace.Of("facebook");
    std::vector<engine::trace::Record> logged;
    // The trace kind also holds other Facebook calls, such as Share, so the records are narrowed
    // down before they are indexed.
    for (const auto& r : events)
        if (std::get<std::string>(*r.Find("call")) == "LogAppEvent") logged.push_back(r);
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0].Find("param.level"), nullptr);
    // The integer 4 arrives as the text "4", so numeric parameters are turned into strings on the
    // way.
    EXPECT_EQ(*logged[1].Find("param.level"), Value(std::string("4")));
    EXPECT_EQ(*logged[2].Find("param.mode"), Value(std::string("hard")));
    EXPECT_EQ(logged[2].Find("param.none"), nullptr);
    EXPECT_EQ(*logged[3].Find("value_to_sum"), Value(1.5));
    EXPECT_EQ(*logged[3].Find("sent"), Value(true));

    fb->ShareLink("https://example.com/vorn", "Vorn");
    fb->ShareCustomImage(engine::Texture(64, 32, engine::Pixel{0xff000000}), "my level");
    // Gives the shares time to be answered, as ok is checked below.
    Seconds(1);
    std::vector<engine::trace::Record> shares;
    for (const auto& r : trace.Of("facebook"))
        if (std::get<std::string>(*r.Find("call")) == "Share") shares.push_back(r);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(*shares[0].Find("url"), Value(std::string("https://example.com/vorn")));
    EXPECT_EQ(*shares[1].Find("width"), Value(std::int64_t{64}));
    EXPECT_EQ(*shares[1].Find("ok"), Value(true));
}

TEST_F(WrapperOperationsTest, AppsFlyerForwardersSendNothing) {
    // Counted before the component is created, so adding it must leave no record either.
    const auto before = trace.records.size();
    auto& analytics = engine::GameObject::Create("Analytics").AddComponent<VornAnalytics>();
    const EventParam one[] = {{"level", std::int64_t{1}}};
    analytics.LogAppsFlyerEvent("level_start", "level", std::int64_t{1});
    analytics.LogAppsFlyerEvent("level_start", one);
    EXPECT_EQ(trace.records.size(), before);
}

}  // namespace
