#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes "<self> enter|stay|exit <other>" for each trigger hook it gets.
class TriggerLog : public Behaviour {
public:
    explicit TriggerLog(Log& log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Write("enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }

private:
    void Write(const char* what, Collider2D& other) {
        log_.push_back(name() + " " + what + " " + other.name());
    }
    Log& log_;
};

class TriggerTest : public vorn::testing::HeadlessTest {
protected:
    // A 1 x 1 box at x with a log of its hooks.
    BoxCollider2D& Box(const std::string& name, float x, bool trigger) {
        auto& go = Make(name);
        go.transform().SetPosition({x, 0, 0});
        go.AddComponent<TriggerLog>(log);
        auto& box = go.AddComponent<BoxCollider2D>();
        box.isTrigger = trigger;
        return box;
    }
    // Sorted: the two sides of a pair are told in an order that depends on object ids.
    Log Take() {
        Log out = std::exchange(log, {});
        std::sort(out.begin(), out.end());
        return out;
    }
    Log log;
};

TEST_F(TriggerTest, MovingTriggerEntersStaysAndExitsOnBothSides) {
    auto& item = Box("Item", -3, true);
    Box("Slot", 0, false).gameObject().SetTag("Slot");
    Frames(1);
    EXPECT_TRUE(Take().empty());

    item.transform().SetPosition({-0.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Item enter Slot", "Slot enter Item"}));
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Item stay Slot", "Slot stay Item"}));

    item.transform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Item exit Slot", "Slot exit Item"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

// Steps much smaller than the broad-phase margin: the pair is followed without being found anew.
TEST_F(TriggerTest, SlowPassThroughEntersStaysAndExitsOnce) {
    auto& item = Box("Item", -1.3f, true);
    Box("Slot", 0, false);
    const Log enter{"Item enter Slot", "Slot enter Item"}, stay{"Item stay Slot", "Slot stay Item"},
        exit{"Item exit Slot", "Slot exit Item"};
    bool in = false;
    int enters = 0, exits = 0;
    for (int i = 0; i <= 260; ++i) {
        float x = -1.3f + 0.01f * static_cast<float>(i);
        item.transform().SetPosition({x, 0, 0});
        Frames(1);
        Log got = Take();
        if (!in && !got.empty()) {
            EXPECT_EQ(got, enter) << x;
            in = true;
            ++enters;
        } else if (in && got == exit) {
            in = false;
            ++exits;
        } else if (in) {
            EXPECT_EQ(got, stay) << x;
        }
        // The boxes meet at |x| = 1; within Box2D's skin either answer is fine.
        if (std::fabs(x) < 0.99f) {
            EXPECT_TRUE(in) << x;
        } else if (std::fabs(x) > 1.05f) {
            EXPECT_FALSE(in) << x;
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

// A collider joining as another leaves may be given the leaver's place in the broad-phase.
TEST_F(TriggerTest, AJoiningColliderInheritsNoPairsOfOneThatLeft) {
    auto& item = Box("Item", 0, true);
    Box("Slot", 0.5f, false);
    Frames(1);
    Take();
    item.SetEnabled(false);
    Box("Solid", 0.2f, false);  // beside the slot, but two solid colliders never report
    Frames(2);
    EXPECT_EQ(Take(), (Log{"Item exit Slot", "Slot exit Item"}));
}

TEST_F(TriggerTest, TheOtherSideCarriesItsObjectsTag) {
    struct TagCheck : Behaviour {
        std::string seen;
        void OnTriggerEnter2D(Collider2D& other) override {
            if (other.CompareTag("Slot")) seen = other.name();
        }
    };
    auto& item = Box("Item", 0, true);
    auto& check = item.gameObject().AddComponent<TagCheck>();
    Box("Target", 0.5f, false).gameObject().SetTag("Slot");
    Frames(1);
    EXPECT_EQ(check.seen, "Target");
}

TEST_F(TriggerTest, OnlyPairsWithATriggerAndOnDifferentObjectsReport) {
    Box("A", 0, false);
    Box("B", 0.2f, false);         // two solid colliders: no hooks
    auto& c = Box("C", 10, true);  // a trigger with a second collider on its object
    c.gameObject().AddComponent<CircleCollider2D>();
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, TwoTriggersReportToEachOther) {
    Box("A", 0, true);
    Box("B", 0.9f, true);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A enter B", "B enter A"}));
}

// Each way a collider can leave the world ends its overlaps at once.
TEST_F(TriggerTest, LeavingTheWorldEndsOverlapsAtOnce) {
    struct Case {
        const char* how;
        void (*leave)(BoxCollider2D&);
        bool afterFrame;  // destruction waits for the end of the frame
        Log exits;        // a switched-off object hears nothing itself
    };
    const Log both{"Item exit Slot", "Slot exit Item"}, slotOnly{"Slot exit Item"};
    const Case cases[] = {
        {"disabled", [](BoxCollider2D& b) { b.SetEnabled(false); }, false, both},
        {"deactivated", [](BoxCollider2D& b) { b.gameObject().SetActive(false); }, false, slotOnly},
        {"parent deactivated",
         [](BoxCollider2D& b) { b.transform().parent()->gameObject().SetActive(false); }, false,
         slotOnly},
        {"component destroyed", [](BoxCollider2D& b) { Destroy(&b); }, true, both},
        {"object destroyed", [](BoxCollider2D& b) { Destroy(&b.gameObject()); }, true, slotOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto& holder = Make("Holder");
        auto& item = Box("Item", 0, true);
        item.transform().SetParent(&holder.transform());
        auto& slot = Box("Slot", 0.5f, false);
        Frames(1);
        Take();
        c.leave(item);
        if (c.afterFrame) {
            EXPECT_TRUE(log.empty());
            Frames(1);
            std::erase_if(log, [](const std::string& line) {
                return line.find(" stay ") != std::string::npos;
            });
        }
        EXPECT_EQ(Take(), c.exits);
        Frames(1);
        EXPECT_TRUE(Take().empty()) << "no second exit";
        Destroy(&holder);
        Destroy(&slot.gameObject());
        Frames(1);
        Take();
    }
}

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
    auto& item = Box("Item", 0, true);
    Box("Slot", 0.5f, false);
    Frames(1);
    item.SetEnabled(false);
    Take();
    item.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Item enter Slot", "Slot enter Item"}));
}

TEST_F(TriggerTest, ChangedFieldsTakeEffectNextFrame) {
    auto& item = Box("Item", 0, false);
    auto& slot = Box("Slot", 2, false);
    Frames(1);
    item.isTrigger = true;  // a trigger now, but too small to reach
    Frames(1);
    EXPECT_TRUE(Take().empty());
    item.size = {3, 1};
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Item enter Slot", "Slot enter Item"}));
    item.isTrigger = false;  // two solid colliders no longer report
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Item exit Slot", "Slot exit Item"}));
    item.isTrigger = true;
    slot.offset = {5, 0};
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, RotationScaleAndParentsMoveTheShape) {
    // A 4 x 0.2 bar at the origin; the slot's lower edge is 1.1 above it.
    auto& parent = Make("Parent");
    auto& bar = Box("Bar", 0, true);
    bar.transform().SetParent(&parent.transform());
    bar.size = {4, 0.2f};
    auto& slot = Box("Slot", 0, false);
    slot.transform().SetPosition({0, 1.6f, 0});
    Frames(1);
    EXPECT_TRUE(Take().empty());

    bar.transform().SetLocalEulerAngles({0, 0, 90});  // now upright: reaches y = 2
    Frames(1);
    EXPECT_EQ(Take().size(), 2u);
    bar.transform().SetLocalScale(
        {0.5f, 1, 1});  // upright length 2: reaches y = 1, short of the slot
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Bar exit Slot", "Slot exit Bar"}));
    parent.transform().SetPosition({0, 1, 0});  // the parent carries it up into the slot
    Frames(1);
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(TriggerTest, HookThatDisablesTheOtherSideEndsThePairCleanly) {
    struct Switcher : Behaviour {
        Collider2D* victim = nullptr;
        void OnTriggerEnter2D(Collider2D& other) override {
            if (&other == victim) victim->SetEnabled(false);
        }
    };
    auto& item = Box("Item", 0, true);
    auto& slot = Box("Slot", 0.5f, false);
    item.gameObject().AddComponent<Switcher>().victim = &slot;
    Frames(1);
    // Whichever side is told first, each side that heard of the start hears of the end once.
    std::map<std::string, int> open;
    for (const std::string& line : log) {
        std::string who = line.substr(0, 4);
        if (line.find("enter") != std::string::npos) ++open[who];
        if (line.find("exit") != std::string::npos) {
            EXPECT_EQ(--open[who], 0) << line;
        }
    }
    EXPECT_EQ(open["Item"], 0);
    EXPECT_EQ(open["Slot"], 0);
    EXPECT_FALSE(log.empty());
    Take();
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DisabledBehavioursGetNoTriggerHooks) {
    auto& item = Box("Item", 0, true);
    item.GetComponent<TriggerLog>()->SetEnabled(false);
    Box("Slot", 0.5f, false);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Slot enter Item"}));
}

TEST_F(TriggerTest, ObjectsCreatedInactiveJoinWhenActivated) {
    auto& go = Make("Late", nullptr, false);
    go.AddComponent<TriggerLog>(log);
    go.AddComponent<BoxCollider2D>().isTrigger = true;
    Box("Slot", 0, false);
    Frames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Physics2D::colliderCount(), 1u);
    go.SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Late enter Slot", "Slot enter Late"}));
}

}  // namespace
