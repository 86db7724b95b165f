#include <memory>

#include "InputFixture.h"
#include "engine/input/Input.h"
#include "engine/input/UiRaycaster.h"

using namespace engine;
using vorn::testing::InputTest;
using vorn::testing::Log;

namespace {

// Claims presses in the lower half of the screen, like a bottom bar.
class BottomBar : public UiRaycaster {
public:
    explicit BottomBar(Log& log) : log_(log) {}
    bool ClaimPress(const PointerEventData& e) override {
        log_.push_back("ui offered");
        return e.position.y < 960;
    }
    void Drag(const PointerEventData&) override { log_.push_back("ui drag"); }
    void Release(const PointerEventData&) override { log_.push_back("ui release"); }

private:
    Log& log_;
};

TEST_F(InputTest, PressClaimedByTheUiNeverReachesTheWorld) {
    Target("Board", {0, 0, 0}).size = {10, 20};  // under the whole screen
    BottomBar bar(log);
    Input::SetUiRaycaster(&bar);

    finger.PressScreen({540, 100});
    finger.MoveScreen({540, 1500});  // dragged up over the board: still the UI's
    finger.Release();
    EXPECT_EQ(Take(), (Log{"ui offered", "ui drag", "ui release"}));
    EXPECT_EQ(Input::pressedObject(), nullptr);

    finger.PressScreen({540, 1500});  // declined: the world gets it
    finger.Release();
    EXPECT_EQ(Take(), (Log{"ui offered", "Board down", "Board up"}));
}

TEST_F(InputTest, RaycasterGoingAwayMidPressAndAfterwards) {
    Target("Board", {0, 0, 0}).size = {10, 20};
    auto bar = std::make_unique<BottomBar>(log);
    Input::SetUiRaycaster(bar.get());
    finger.PressScreen({540, 100});
    bar.reset();  // unregisters itself; the rest of its press goes nowhere
    finger.MoveScreen({540, 200});
    finger.Release();
    EXPECT_EQ(Take(), (Log{"ui offered"}));

    finger.PressScreen({540, 100});
    finger.Release();
    EXPECT_EQ(Take(), (Log{"Board down", "Board up"}));

    BottomBar other(log);
    Input::SetUiRaycaster(&other);
    Input::SetUiRaycaster(nullptr);
    finger.PressScreen({540, 100});
    EXPECT_EQ(Take(), (Log{"Board down"}));
}

}  // namespace
