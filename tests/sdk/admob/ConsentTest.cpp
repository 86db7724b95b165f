/*
 * Exercises the consent flow: update the consent information, load a form, show it, and read the
 * resulting status. A JSON profile sets the region, the latency, the user's answer and whether a
 * form exists. Update has to succeed before a form is loaded, and both answer through callbacks
 * after simulated time has passed. The user's answer ends up in the player preferences, which
 * outlive a single call and are therefore cleared before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kv/PlayerPrefs.h"
#include "sdk/admob/Consent.h"
#include "AdMobFixture.h"

namespace vorn::testing {
namespace {

using namespace sdk::admob;

class ConsentTest : public AdMobTest {
  protected:
    void SetUp() override {
        AdMobTest::SetUp();
        // Without this, an answer stored by an earlier test could decide the status seen by the
        // next one.
        engine::PlayerPrefs::DeleteAll();
    }
    std::optional<FormError> Update(ConsentRequestParameters p = {}) {
        // Starts as an error so that a callback that never comes looks like a failure. Success
        // overwrites it with an empty optional, so EXPECT_FALSE(Update()) proves both that an
        // answer came and that it was good.
        std::optional<FormError> error{FormError{-1, "no answer"}};
        ConsentInformation::Update(p, [&](std::optional<FormError> e) { error = e; });
        // One second outlasts the 0.5 s latency the profiles set.
        Seconds(1);
        return error;
    }
};

TEST_F(ConsentTest, StatusByRegionDebugGeographyAndAge) {
    struct Case {
        const char* name;
        const char* region;
        ConsentDebugGeography geography;
        bool underAge;
        ConsentStatus status;
        bool form;
    };
    // The third and fourth cases show the debug geography overriding the region in both
    // directions: US with debug EEA requires consent, EEA with debug not EEA does not. In the
    // last, the under-age tag lifts the requirement although the region is EEA.
    for (const Case& c : std::vector<Case>{
             {"EEA", "EEA", ConsentDebugGeography::Disabled, false, ConsentStatus::Required, true},
             {"US", "US", ConsentDebugGeography::Disabled, false, ConsentStatus::NotRequired, false},
             {"debug EEA", "US", ConsentDebugGeography::EEA, false, ConsentStatus::Required, true},
             {"debug not EEA", "EEA", ConsentDebugGeography::NotEEA, false, ConsentStatus::NotRequired, false},
             {"under age", "EEA", ConsentDebugGeography::Disabled, true, ConsentStatus::NotRequired, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh world, so the status reached by the one before cannot
        // carry over.
        NewWorld();
        ConsentRequestParameters p;
        p.tag_for_under_age_of_consent = c.underAge;
        p.debug_settings.debug_geography = c.geography;
        p.debug_settings.test_device_hashed_ids = {""};
        // The region is spliced into the JSON text, and the tail closes the string and both
        // objects.
        Profile(std::string(R"({"consent": {"latency": 0.5, "region": ")") + c.region + "\"}}");
        ConsentInformation::Reset();
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
        EXPECT_FALSE(Update(p));
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
        EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.form);
        // Where consent is required, adverts stay blocked after the update, because no form has
        // been answered yet.
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.status == ConsentStatus::NotRequired);
    }
}

TEST_F(ConsentTest, TheFormIsLoadedShownAndItsAnswerKept) {
    Profile(R"({"consent": {"latency": 0.5, "region": "EEA", "answer": "reject"}})");
    ASSERT_FALSE(Update());
    std::unique_ptr<ConsentForm> form;
    ConsentForm::Load([&](std::unique_ptr<ConsentForm> f, std::optional<FormError>) { form = std::move(f); });
    Seconds(0.6);
    ASSERT_TRUE(form);
    // Preset to an error for the same reason as in Update: an empty value afterwards means the
    // dismissal really was reported.
    std::optional<FormError> dismissed{FormError{-1, "not yet"}};
    form->Show([&](std::optional<FormError> e) { dismissed = e; });
    Seconds(0.6);
    EXPECT_FALSE(dismissed);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    // The "reject" answer is stored as ten zeros, one character per purpose.
    EXPECT_EQ(engine::PlayerPrefs::GetString("IABTCF_PurposeConsents"), "0000000000");
    EXPECT_EQ(ConsentInformation::GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);

    // The same form object is used again; the refusal arrives within two frames, without the wait
    // the first show needed.
    form->Show([&](std::optional<FormError> e) { dismissed = e; });
    Frames(2);
    ASSERT_TRUE(dismissed);
    EXPECT_EQ(dismissed->code, 3) << "a form shows once";
}

TEST_F(ConsentTest, OfflineUpdateAndMissingFormAreErrors) {
    Profile(R"({"consent": {"latency": 0.5, "region": "EEA", "formAvailable": false}})");
    // Being offline fails the update itself with code 2. Once back online the update succeeds even
    // though no form is available, and only loading the form fails, with code 3.
    engine::Network::SetReachable(false);
    auto error = Update();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    engine::Network::SetReachable(true);
    ASSERT_FALSE(Update());
    std::optional<FormError> loadError;
    ConsentForm::Load([&](std::unique_ptr<ConsentForm>, std::optional<FormError> e) { loadError = e; });
    Seconds(0.6);
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->code, 3);
}

}  // namespace
}  // namespace vorn::testing
