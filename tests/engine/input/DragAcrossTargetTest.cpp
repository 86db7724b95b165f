/*
 * Drags one box over another and checks that the dragged behaviour hears it enter and leave.
 * Pointer hooks move the object, physics then finds the overlap, and the trigger hooks write to
 * the fixture's log, which Take empties between the stages.
 */
#include "InputFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

using namespace engine;
using vorn::testing::InputTest;
using vorn::testing::Log;

namespace {

// Follows the finger while held, keeping the grab offset, as the game's draggables do.
class Draggable : public Behaviour {
public:
    explicit Draggable(Log& log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override {
        grab_ = transform().position() - Pointer();
    }
    void OnPointerDrag(const PointerEventData&) override {
        transform().SetPosition(Pointer() + grab_);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.CompareTag("Slot")) log_.push_back("enter " + other.name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (other.CompareTag("Slot")) log_.push_back("exit " + other.name());
    }

private:
    // Sets z to 0, because the camera would otherwise give its own depth.
    static Vec3 Pointer() {
        Vec3 p = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
        return {p.x, p.y, 0};
    }
    Log& log_;
    Vec3 grab_;
};

TEST_F(InputTest, DraggedTriggerEntersAndLeavesATargetOnTheWay) {
    auto& item = Make("Item");
    item.transform().SetPosition({-2, 0, 0});
    item.AddComponent<Draggable>(log);
    item.AddComponent<BoxCollider2D>().isTrigger = true;
    // At z 1 it lies behind the item, so the press goes to the item.
    auto& slot = Target("Slot", {0, 0, 1});
    slot.gameObject().SetTag("Slot");

    finger.PressAt({-2.2f, 0.1f, 0});
    finger.DragTo({-0.2f, 0.1f, 0}, 4);      // over the slot
    EXPECT_EQ(Take(), (Log{"enter Slot"}));  // the slot (behind) got no press
    // The grab offset is -2 - (-2.2) = 0.2, so a finger at -0.2 puts the item at 0.
    EXPECT_NEAR(item.transform().position().x, 0, 1e-3);

    finger.DragTo({2, 0.1f, 0}, 4);  // on past it
    EXPECT_EQ(Take(), (Log{"exit Slot"}));
    finger.Release();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
