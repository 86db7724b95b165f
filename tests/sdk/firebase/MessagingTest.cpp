/*
 * Tests how the messaging module hands a token and simulated messages to a Listener. Both are
 * delivered from a frame, not inside the call that caused them, and wait while no listener is set.
 * The module works with a pointer to the listener, so the tests clear it with SetListener(nullptr)
 * before their local Heard goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirebaseFixture.h"
#include "sdk/firebase/Messaging.h"

namespace {

namespace messaging = sdk::firebase::messaging;

// Records each delivery in order, so tests can check counts as well as contents.
struct Heard : messaging::Listener {
    void OnMessage(const messaging::Message& m) override { messages.push_back(m); }
    void OnTokenReceived(const std::string& t) override { tokens.push_back(t); }
    std::vector<messaging::Message> messages;
    std::vector<std::string> tokens;
};

class MessagingTest : public vorn::testing::FirebaseTest {
  protected:
    // The token an app started under this seed receives.
    std::string TokenFor(std::uint64_t seed) {
        // The old app must go first: MakeApp calls Create before its assignment would free the old
        // one, and Create returns null while an app lives.
        app_.reset();
        Profile(R"({"messaging": {"tokenLatency": 0}})", seed);
        Heard heard;
        EXPECT_EQ(messaging::Initialize(MakeApp(), &heard), sdk::firebase::InitResult::Success);
        Frames(1);
        // heard is a local, so the module must let go of it before the return.
        messaging::SetListener(nullptr);
        return heard.tokens.empty() ? std::string() : heard.tokens[0];
    }
};

TEST_F(MessagingTest, TokenArrivesAfterTheLatencyAndStaysOutOfTheTrace) {
    Profile(R"({"messaging": {"tokenLatency": 1.0}})");
    Heard heard;
    vorn::testing::TraceCapture trace;
    messaging::Initialize(MakeApp(), &heard);
    // 0.9 s and then 0.2 s more reach 1.1 s, on either side of the 1.0 s latency.
    Seconds(0.9);
    EXPECT_TRUE(heard.tokens.empty());
    Seconds(0.2);
    ASSERT_EQ(heard.tokens.size(), 1u);
    EXPECT_GT(heard.tokens[0].size(), 100u);
    // Looks for the first 22 characters only, so a shortened token in the trace would be caught
    // too.
    EXPECT_EQ(trace.AllText().find(heard.tokens[0].substr(0, 22)), std::string::npos);
    Seconds(2);
    EXPECT_EQ(heard.tokens.size(), 1u) << "once";
    messaging::SetListener(nullptr);
}

TEST_F(MessagingTest, TokenComesFromTheSeed) {
    // 11 twice and 12 once: the same seed must repeat the token and another must change it.
    const std::string a = TokenFor(11), again = TokenFor(11), other = TokenFor(12);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, again);
    EXPECT_NE(a, other);
}

TEST_F(MessagingTest, TokenAndMessagesWaitForAListener) {
    Profile(R"({"messaging": {"tokenLatency": 0}})");
    messaging::Initialize(MakeApp(), nullptr);
    messaging::SimulateMessage({"sender-1", "me", "m1", {{"k", "v"}}});
    messaging::SimulateMessage({"sender-2", "me", "m2", {}});
    // Far longer than the token latency of 0, so the token is already due and only lacks a
    // listener.
    Seconds(1);
    Heard heard;
    messaging::SetListener(&heard);
    EXPECT_TRUE(heard.tokens.empty()) << "never inside the call";
    Frames(1);
    EXPECT_EQ(heard.tokens.size(), 1u);
    ASSERT_EQ(heard.messages.size(), 2u);
    EXPECT_EQ(heard.messages[0].from, "sender-1");
    EXPECT_EQ(heard.messages[0].data.at("k"), "v");
    EXPECT_EQ(heard.messages[1].message_id, "m2");
    messaging::SimulateMessage({"sender-3", "me", "m3", {}});
    Frames(1);
    EXPECT_EQ(heard.messages.size(), 3u);
    // Returns the listener it replaces.
    EXPECT_EQ(messaging::SetListener(nullptr), &heard);
}

}  // namespace
