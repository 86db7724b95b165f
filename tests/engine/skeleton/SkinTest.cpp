/*
 * Checks which sprite each slot shows as skins are set, refused and composed on a Skeleton built
 * from the hero data. Setting a skin changes only the slots it names; SetSlotsToSetupPose then
 * works out every slot afresh from the current skin, with the setup sprite where the skin has
 * none.
 */
#include <gtest/gtest.h>

#include "HeroSkeleton.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/support/LogCapture.h"

namespace {

class SkinTest : public ::testing::Test {
protected:
    engine::Skeleton skeleton{vorn::testing::HeroData()};
    // Slots go by index in the order of the hero data: 0 body, 1 hat, 2 shoes.
    std::string Shown(int slot) const { return skeleton.slots()[static_cast<std::size_t>(slot)].sprite; }
};

TEST_F(SkinTest, SlotsTheNewSkinNamesChangeAtOnceOthersAtTheSetupPose) {
    ASSERT_TRUE(skeleton.SetSkin("Shoes/boots"));
    EXPECT_EQ(Shown(2), "emoji:👢");
    ASSERT_TRUE(skeleton.SetSkin("Hat/red"));
    EXPECT_EQ(Shown(1), "emoji:🎩");
    EXPECT_EQ(Shown(2), "emoji:👢");  // the new skin has no shoes: the old ones stay for now
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(Shown(2), "emoji:👟");  // back to the setup sprite
    EXPECT_EQ(Shown(1), "emoji:🎩");
    EXPECT_EQ(Shown(0), "emoji:🙂");
}

TEST_F(SkinTest, MissingSkinIsRefusedAndChangesNothing) {
    skeleton.SetSkin("Hat/red");
    vorn::testing::LogCapture log;
    EXPECT_FALSE(skeleton.SetSkin("Hat/blue"));
    EXPECT_EQ(log.OnlyError(), "skeleton \"hero\" (hero.json) has no skin \"Hat/blue\"");
    EXPECT_EQ(skeleton.skin()->name(), "Hat/red");
    EXPECT_EQ(Shown(1), "emoji:🎩");
}

TEST_F(SkinTest, ComposedSkinAddsPartsInOrderLaterPartsWin) {
    auto custom = skeleton.ComposeSkin("custom", {"Face/happy", "Hat/red", "Shoes/boots", "Hat/none"});
    ASSERT_TRUE(custom);
    // Composing only builds the skin; it has no effect on the slots until it is set here.
    skeleton.SetSkin(std::move(*custom));
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.skin()->name(), "custom");
    EXPECT_EQ(Shown(0), "emoji:😀");
    EXPECT_EQ(Shown(1), "");  // "Hat/none" came last and hides the hat
    EXPECT_EQ(Shown(2), "emoji:👢");

    // Rebuilt without a part, the setup pose shows that slot's setup sprite again.
    skeleton.SetSkin(*skeleton.ComposeSkin("custom", {"Face/happy"}));
    // Needed because the rebuilt skin no longer names the shoes, so setting it alone would leave
    // the boots showing.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(Shown(2), "emoji:👟");
}

TEST_F(SkinTest, ComposingWithAMissingPartNamesItAndKeepsTheSkin) {
    skeleton.SetSkin("party");
    vorn::testing::LogCapture log;
    // Face/happy exists, but one missing part refuses the whole skin.
    EXPECT_FALSE(skeleton.ComposeSkin("custom", {"Face/happy", "Face/Face09"}));
    EXPECT_EQ(log.OnlyError(), "skeleton \"hero\" (hero.json) has no skin \"Face/Face09\" to add to skin \"custom\"");
    EXPECT_EQ(skeleton.skin()->name(), "party");
}

}  // namespace
