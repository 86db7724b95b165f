/*
 * Exercises a scrolling list that keeps row objects just for the rows in view plus one margin row
 * at each end, and rebinds those objects as the list moves. The fixture builds a canvas, a list
 * and an inactive row template, then records which indices get filled and which row buttons get
 * clicked. Tests move the list by direct position, drag, wheel or jump, and compare the live rows
 * with an inclusive range. Positions count units from the start of the content, so with 100-unit
 * rows position 5000 puts row 50 at the leading edge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UiFixture.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiSystem.h"

namespace vorn::testing {

// A row that remembers the index it shows.
class RowLabel : public engine::Behaviour, public engine::ui::ScrollCell {
public:
    // Stays -1 until the list binds the row, so an unfilled row cannot pass for row 0.
    int index = -1;
    void ScrollCellIndex(int i) override { index = i; }
};
VORN_REFLECT_AS(RowLabel, "UiTestRowLabel") {}

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::ScrollList;

class Scrolling : public UiTest {
protected:
    // A 600 x 1000 list of 100 rows of 100 units at the screen centre (y 460..1460).
    void Build(engine::ui::ScrollAxis axis = engine::ui::ScrollAxis::Vertical) {
        canvas = &MakeCanvas();
        auto& listRect = MakeRect("List", *canvas, {0, 0}, {600, 1000});
        list = &listRect.gameObject().AddComponent<ScrollList>();
        auto& content = MakeRect("Content", listRect, {0, 0}, {0, 0});
        // Created inactive, because it serves as the template for rows and is not a row itself.
        auto& row = MakeRect("Row", content, {0, 0}, {600, 100}, false);
        if (axis == engine::ui::ScrollAxis::Horizontal) row.sizeDelta = {100, 1000};
        row.gameObject().AddComponent<RowLabel>();
        MakeButton("Button", row, {0, 0}, {100, 100});
        list->content = &content;
        list->rowTemplate = &row.gameObject();
        list->totalCount = 100;
        list->axis = axis;
        // Runs each time a row object is given an index, so one object passes through here again
        // whenever it is reused.
        list->onFillCell.Add([this](GameObject& r, int i) {
            fills.push_back(i);
            auto* b = r.GetComponentInChildren<engine::ui::Button>();
            // A reused row still carries the listener from its last fill. Without this removal one
            // tap would be recorded several times.
            b->onClick.RemoveListener(this);
            // The index is read when the click happens, so the record shows what the row displays
            // at that moment.
            b->onClick.AddListener([this, &r] { clicked.push_back(r.GetComponent<RowLabel>()->index); }, this);
        });
        // Tests look at the live rows straight after Build, so the list gets its first frame here.
        Frames(1);
    }
    // Keeps the order of liveRows, so comparing with Range checks the ascending order as well as
    // the set of rows.
    std::vector<int> LiveIndices() const {
        std::vector<int> out;
        for (GameObject* r : list->liveRows()) out.push_back(r->GetComponent<RowLabel>()->index);
        return out;
    }
    // Both ends are included: Range(0, 10) holds eleven values. A last below first gives an empty
    // vector.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }

    engine::ui::Canvas* canvas = nullptr;
    ScrollList* list = nullptr;
    // Both grow in call order. Tests clear fills before the step they want to measure.
    std::vector<int> fills, clicked;
};

TEST_F(Scrolling, OnlyRowsInViewAndTheMarginExistFilledWithTheirIndices) {
    Build();
    EXPECT_EQ(LiveIndices(), Range(0, 10));  // ten in view, one below
    EXPECT_EQ(fills, Range(0, 10));
    EXPECT_TRUE(list->GetComponent<engine::ui::RectMask2D>());
    auto* row3 = list->RowAt(3)->GetComponent<engine::ui::RectTransform>();
    Frames(1);
    engine::Rect r = row3->ScreenRect();
    // Screen y grows upwards and r.y is the bottom edge, so y + height is the top. Row 3 starts
    // three rows of 100 below the list's top edge at 1460.
    EXPECT_FLOAT_EQ(r.y + r.height, 1460 - 300);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_TRUE(list->rowTemplate->activeSelf() == false);
}

TEST_F(Scrolling, RowsLeavingTheViewAreReusedForRowsComingIn) {
    Build();
    GameObject* first = list->RowAt(0);
    fills.clear();
    list->SetScrollPosition(100);
    EXPECT_EQ(fills, (std::vector<int>{11}));
    EXPECT_EQ(list->RowAt(0), first);  // still within the margin above
    // The view now covers rows 2 to 11, so with the margin rows 1 to 12 live. Row 0 drops out and
    // its object comes back as row 12.
    list->SetScrollPosition(200);
    EXPECT_EQ(fills, (std::vector<int>{11, 12}));
    EXPECT_EQ(list->RowAt(0), nullptr);
    EXPECT_EQ(list->RowAt(12), first);
    EXPECT_EQ(first->GetComponent<RowLabel>()->index, 12);
    EXPECT_EQ(LiveIndices(), Range(1, 12));

    list->SetScrollPosition(5000);
    EXPECT_EQ(LiveIndices(), Range(49, 60));
    fills.clear();
    list->RefreshCells();
    EXPECT_EQ(fills, Range(49, 60));
}

TEST_F(Scrolling, ScrollingFarMakesNoNewObjects) {
    Build();
    // Steps of 37 and 53 stop the list at positions that cut through rows, where the most row
    // objects are needed.
    auto sweep = [&] {
        for (float p = 0; p <= list->maxScrollPosition(); p += 37) list->SetScrollPosition(p);
        for (float p = list->maxScrollPosition(); p >= 0; p -= 53) list->SetScrollPosition(p);
        Frames(1);
    };
    // The first sweep lets the row objects reach their peak number before the baseline counts are
    // taken.
    sweep();
    std::size_t objects = engine::Object::LiveCount();
    std::size_t rows = list->rowObjectCount();
    // At position 137 the view touches rows 1 to 11, which is eleven rows, and the two margin rows
    // make thirteen.
    EXPECT_LE(rows, 13u);
    for (int i = 0; i < 5; ++i) sweep();
    list->ScrollToCell(99);
    Frames(1);
    list->RefillCells(40);
    Frames(1);
    EXPECT_EQ(engine::Object::LiveCount(), objects);
    EXPECT_EQ(list->rowObjectCount(), rows);
    EXPECT_EQ(LiveIndices(), Range(39, 50));
}

TEST_F(Scrolling, DragScrollsAndInertiaCarriesOnUntilItDecays) {
    Build();
    finger.PressScreen(Screen({0, 0}));
    finger.MoveScreen(Screen({0, 300}), 3);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 300);
    finger.Release();
    float atRelease = list->scrollPosition();
    EXPECT_GT(list->velocity(), 0);
    Seconds(0.5);
    EXPECT_GT(list->scrollPosition(), atRelease);
    Seconds(8);
    EXPECT_EQ(list->velocity(), 0);
    float rest = list->scrollPosition();
    EXPECT_GT(rest, atRelease + 500);
    // Stopping short of the end shows that the decay ended the movement, not the limit of the
    // content.
    EXPECT_LT(rest, list->maxScrollPosition());
    // At a rest of 1234 the first row in view is 12 and the margin row before it is 11. The max
    // covers a rest within the first row.
    EXPECT_EQ(LiveIndices().front(), std::max(0, static_cast<int>(rest / 100) - 1));

    list->inertia = false;
    finger.PressScreen(Screen({0, 0}));
    finger.MoveScreen(Screen({0, -200}), 2);
    finger.Release();
    Seconds(1);
    // The rest position is more than 500 past the release point, so moving back 200 cannot run
    // into the start.
    EXPECT_FLOAT_EQ(list->scrollPosition(), rest - 200);
}

TEST_F(Scrolling, DraggingStopsAtTheEnds) {
    Build();
    finger.PressScreen(Screen({0, 0}));
    finger.MoveScreen(Screen({0, -400}), 2);
    finger.Release();
    Seconds(2);
    EXPECT_EQ(list->scrollPosition(), 0);
    // An index past the last row lands on the end: 100 rows of 100 less the view of 1000 gives
    // 9000.
    list->ScrollToCell(1000);
    EXPECT_EQ(list->scrollPosition(), list->maxScrollPosition());
    EXPECT_EQ(list->maxScrollPosition(), 9000);
    EXPECT_EQ(LiveIndices(), Range(89, 99));
}

TEST_F(Scrolling, TapOnARowButtonClicksButADragDoesNot) {
    Build();
    Tap(Screen({0, 250}));  // row 2 spans canvas y 200..300
    EXPECT_EQ(clicked, (std::vector<int>{2}));
    // Starts on the same button as the tap, but the 150 units of movement turn the press into a
    // drag, so no second click is recorded.
    finger.PressScreen(Screen({0, 250}));
    finger.MoveScreen(Screen({0, 400}), 2);
    finger.Release();
    EXPECT_EQ(clicked, (std::vector<int>{2}));
    EXPECT_GT(list->scrollPosition(), 0);
}

TEST_F(Scrolling, RowsOutsideTheViewportCannotBeHit) {
    Build();
    list->SetScrollPosition(50);
    Frames(1);
    // Row 0's button reaches above the list's top edge (1460) by 50 units; only its visible
    // part takes the pointer.
    auto* ui = engine::ui::UiSystem::Find();
    EXPECT_NE(ui->Raycast(Screen({0, 490})), nullptr);
    // Canvas y 520 lies inside the button, which spans 450 to 550, but above the list's edge at
    // 500, so the mask has to reject it.
    EXPECT_EQ(ui->Raycast(Screen({0, 520})), nullptr);
}

TEST_F(Scrolling, WheelAndScrollToCellMoveTheList) {
    Build();
    auto* ui = engine::ui::UiSystem::Find();
    EXPECT_TRUE(ui->Scroll(Screen({0, 0}), {0, -2}));
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2 * list->scrollSensitivity);
    // Five steps back outweigh the two forward, so the position stops at 0.
    EXPECT_TRUE(ui->Scroll(Screen({0, 0}), {0, 5}));
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
    EXPECT_FALSE(ui->Scroll(Screen({0, 800}), {0, -1}));  // outside the list

    list->ScrollToCell(50);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 5000);
    list->ScrollToCell(10, 2000);  // 4000 units at 2000 per second
    Seconds(1);
    EXPECT_GT(list->scrollPosition(), 1000);
    EXPECT_LT(list->scrollPosition(), 5000);
    Seconds(1.5);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 1000);
    EXPECT_EQ(LiveIndices(), Range(9, 20));
}

TEST_F(Scrolling, ShrinkingTheCountDropsRowsAndClampsThePosition) {
    Build();
    list->SetScrollPosition(3000);
    // Takes effect on the next frame. Five rows fill 500 of the 1000 units in view, which leaves
    // nothing to scroll.
    list->totalCount = 5;
    Frames(1);
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(LiveIndices(), Range(0, 4));
    list->totalCount = 0;
    Frames(1);
    EXPECT_TRUE(list->liveRows().empty());
}

TEST_F(Scrolling, HorizontalListRunsLeftToRight) {
    Build(engine::ui::ScrollAxis::Horizontal);
    EXPECT_EQ(LiveIndices(), Range(0, 6));  // 600 wide view: six rows and one margin
    Frames(1);
    engine::Rect r = list->RowAt(2)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // The list's left edge is 540 - 300 = 240, and two columns of 100 come before row 2.
    EXPECT_FLOAT_EQ(r.x, 240 + 200);
    finger.PressScreen(Screen({0, 0}));
    finger.MoveScreen(Screen({-200, 0}), 2);
    finger.Release();
    EXPECT_GE(list->scrollPosition(), 200);
}

}  // namespace
}  // namespace vorn::testing
