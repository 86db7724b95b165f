/*
 * Covers the test device id and the consent popup, from the button pressed to the stored answer
 * and the AdMob request flag. The popup stops game time while it is open, and its closing is
 * checked one frame after the button or the destroy call.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "toolkit/ads/ConsentPopup.h"
#include "toolkit/ads/CustomAdmob.h"
#include "toolkit/ads/DeviceUtility.h"

namespace vorn::testing {
namespace {

using VornToolKit::DeviceUtility;

TEST(DeviceUtilityTest, TheTestDeviceIdIsTheUpperCaseMd5OfTheAsciiAndroidId) {
    EXPECT_EQ(DeviceUtility::CalculateMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    // One '?' stands for each UTF-16 unit, not for each UTF-8 byte: é and € give one each and the
    // emoji, a surrogate pair, gives two.
    EXPECT_EQ(DeviceUtility::GetASCIIBytes("aé€😀b"),
              (std::vector<std::uint8_t>{'a', '?', '?', '?', '?', 'b'}));
    // A character outside ASCII hashes as '?'.
    EXPECT_EQ(DeviceUtility::CalculateMD5Hash(DeviceUtility::GetASCIIBytes("idé")),
              DeviceUtility::CalculateMD5Hash("id?"));
    const std::string id = DeviceUtility::GetTestDeviceId();
    ASSERT_EQ(id.size(), 32u);
    // CalculateMD5Hash returns lower-case digits, so the id needs its own step to upper case.
    for (char c : id) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << id;
}

class ConsentPopupTest : public AdsTest {};

TEST_F(ConsentPopupTest, RejectingStoresDenyAndTheNextAdmobRequestIsNonPersonalised) {
    Settings(AdSettingsJson("", true, false));
    // Starting from a stored accept makes the change to 2 and to the non-personalised flag the
    // work of Reject alone.
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    auto& ads = StartAds(3);
    auto& popup = Make("ConsentPopup").AddComponent<VornToolKit::ConsentPopup>();
    int closed = 0;
    popup.Initialize([&] { ++closed; });
    EXPECT_EQ(engine::Time::timeScale(), 0);
    popup.Reject();
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserConsent"), 2);
    auto* admob = ads.gameObject().GetComponent<VornToolKit::CustomAdmob>();
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob->consent, "1");
}

TEST_F(ConsentPopupTest, DestroyedWithoutACallbackItOnlyResumesTheGame) {
    auto& popup = Make("ConsentPopup").AddComponent<VornToolKit::ConsentPopup>();
    popup.Initialize(nullptr);
    // Neither button is pressed here, so the destruction itself has to restore the time scale, and
    // the null callback must not be called.
    engine::Destroy(&popup.gameObject());
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ConsentPopupTest, ThePrivacyCanvasGoesAboveEveryCanvasUpToTheLimit) {
    assets_.Write("ConsentCanvas", R"([{"id": "c", "name": "ConsentCanvas",
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}]}])");
    assets_.Write("ConsentPopup", R"([{"id": "p", "name": "ConsentPopup", "components": [{"type": "ConsentPopup"}]}])");
    Settings(AdSettingsJson(R"("consentCanvas": "ConsentCanvas", "consentPopup": "ConsentPopup")", false, false));
    auto& ads = StartAds(0.1);
    // The orders run from 32760 to 32767 and then repeat. One above the highest would be 32768,
    // past the largest signed 16-bit value, so the consent canvas has to stop at 32767.
    for (int i = 0; i < 10; ++i) Make("Canvas").AddComponent<engine::ui::Canvas>().sortingOrder = 32760 + i % 8;
    int closed = 0;
    ads.LoadPopupTermAndPrivacy([&] { ++closed; });
    auto* canvas = engine::GameObject::Find("ConsentCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<engine::ui::Canvas>()->sortingOrder, 32767);
    auto* popup = engine::GameObject::Find("ConsentCanvas/ConsentPopup");
    ASSERT_NE(popup, nullptr);
    popup->GetComponent<VornToolKit::ConsentPopup>()->Accept();
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserConsent"), 1);
}

}  // namespace
}  // namespace vorn::testing
