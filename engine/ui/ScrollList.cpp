/*
 * Shows a long list with few objects by recycling the rows that leave the view. Drags, the wheel,
 * inertia and timed scrolling all go through SetScrollPosition, which clamps position_, moves the
 * content and lets UpdateRows match the rows to it. Live rows sit in rows_, sorted by index, and
 * switched-off ones wait in pool_. LateUpdate applies the position again each frame, so a changed
 * count or size takes effect without a call. Rows that stay in view are not filled again unless
 * RefillCells or RefreshCells asks for it.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
constexpr float kDefaultCell = 100;
constexpr float kStopSpeed = 1;  // canvas units per second
}  // namespace

void ScrollList::Awake() {
    if (!GetComponent<RectMask2D>()) gameObject().AddComponent<RectMask2D>();
    PlaceContent();
}

void ScrollList::Start() {
    // Fills only if no rows exist yet, so an earlier RefillCells with its own start index is kept.
    if (rows_.empty()) RefillCells(0);
}

void ScrollList::OnDisable() {
    dragging_ = hasTarget_ = false;
    velocity_ = 0;
}

// Falls through from cellSize to the template's size along the axis and then to the default; zero
// or negative values are passed over.
float ScrollList::cell() const {
    if (cellSize > 0) return cellSize;
    if (GameObject* t = rowTemplate.get())
        if (auto* rt = RectTransform::Of(*t)) {
            Vec2 s = rt->size();
            float along = axis == ScrollAxis::Vertical ? s.y : s.x;
            if (along > 0) return along;
        }
    return kDefaultCell;
}

// The floor of 1 keeps the divisions in UpdateRows valid when a negative spacing cancels the cell
// size.
float ScrollList::stride() const { return std::max(cell() + spacing, 1.f); }

float ScrollList::viewExtent() const {
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return 0;
    Vec2 s = rt->size();
    return axis == ScrollAxis::Vertical ? s.y : s.x;
}

float ScrollList::extent() const {
    int n = std::max(totalCount, 0);
    // Spacing lies only between rows: 10 rows of 50 with spacing 5 and paddings of 10 give 20 +
    // 500 + 45 = 565.
    return paddingStart + paddingEnd + static_cast<float>(n) * cell() + static_cast<float>(std::max(n - 1, 0)) * spacing;
}

float ScrollList::StartOf(int index) const { return paddingStart + static_cast<float>(index) * stride(); }

float ScrollList::maxScrollPosition() const { return std::max(0.f, extent() - viewExtent()); }

// Pins the content to the start edge and stretches it across the other axis. Scrolling forward
// moves it up (positive y) in a vertical list and left (negative x) in a horizontal one.
void ScrollList::PlaceContent() {
    RectTransform* c = content.get();
    if (!c) return;
    if (axis == ScrollAxis::Vertical) {
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, extent()};
        c->SetAnchoredPosition({0, position_});
    } else {
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->pivot = {0, 0.5f};
        c->sizeDelta = {extent(), 0};
        c->SetAnchoredPosition({-position_, 0});
    }
}

void ScrollList::SetScrollPosition(float position) {
    position_ = std::clamp(position, 0.f, maxScrollPosition());
    PlaceContent();
    UpdateRows(false);
}

GameObject* ScrollList::TakeRow() {
    // Pooled objects may have been destroyed meanwhile, so dead entries are dropped until a usable
    // one turns up.
    while (!pool_.empty()) {
        Ref<GameObject> r = pool_.back();
        pool_.pop_back();
        if (GameObject* o = r.get(); o && !o->isPendingDestroy()) {
            o->SetActive(true);
            return o;
        }
    }
    GameObject* t = rowTemplate.get();
    RectTransform* c = content.get();
    if (!t || !c) return nullptr;
    GameObject& row = Instantiate(*t, &c->transform());
    row.SetActive(true);
    return &row;
}

void ScrollList::Fill(GameObject& row, int index) {
    if (auto* rt = RectTransform::Of(row)) {
        if (axis == ScrollAxis::Vertical) {
            // Only the scrolling axis is set; the row keeps its own anchors and offset across it.
            rt->anchorMin.y = rt->anchorMax.y = rt->pivot.y = 1;
            rt->SetAnchoredPosition({rt->GetAnchoredPosition().x, -StartOf(index)});
        } else {
            rt->anchorMin.x = rt->anchorMax.x = rt->pivot.x = 0;
            rt->SetAnchoredPosition({StartOf(index), rt->GetAnchoredPosition().y});
        }
    }
    // A ScrollCell may destroy the row while being filled, so the reference is tested before
    // onFillCell gets it.
    Ref<GameObject> alive(row);
    for (ScrollCell* cell : row.GetComponents<ScrollCell>()) cell->ScrollCellIndex(index);
    if (alive) onFillCell.Invoke(row, index);
}

void ScrollList::UpdateRows(bool refillAll) {
    if (updating_) return;  // a fill callback moved the list: the rows being made follow
    updating_ = true;
    // Rows whose objects have died must go first, because the loop below calls through r.object
    // unchecked.
    std::erase_if(rows_, [](const Row& r) { return !r.object; });
    // This empty range stays when there is nothing to show, so every row is switched off and
    // pooled.
    int first = 0, last = -1;
    if (totalCount > 0 && rowTemplate && content) {
        float s = stride();
        float from = position_ - paddingStart;
        // With cells of 100, no spacing or padding, position 250 and a view of 300, rows 2 to 5
        // are visible and a margin of 1 widens that to 1 to 6. A row that only touches the edge of
        // the view does not count.
        first = static_cast<int>(std::floor((from - cell()) / s)) + 1 - marginRows;
        last = static_cast<int>(std::ceil((from + viewExtent()) / s)) - 1 + marginRows;
        first = std::max(first, 0);
        last = std::min(last, totalCount - 1);
    }
    auto keep = [&](const Row& r) { return !refillAll && r.index >= first && r.index <= last; };
    // Rows are released before new ones are taken, so the loop below can reuse them at once.
    for (const Row& r : rows_)
        if (!keep(r)) {
            r.object->SetActive(false);
            pool_.push_back(r.object);
        }
    std::erase_if(rows_, [&](const Row& r) { return !keep(r); });
    auto lowerBound = [&](int i) {
        return std::lower_bound(rows_.begin(), rows_.end(), i, [](const Row& r, int v) { return r.index < v; });
    };
    for (int i = first; i <= last; ++i) {
        if (auto at = lowerBound(i); at != rows_.end() && at->index == i) continue;
        GameObject* row = TakeRow();
        if (!row) break;
        // Inserted in index order, which lowerBound relies on, and before Fill, so a callback can
        // already find it with RowAt. The position is searched afresh each time because callbacks
        // may change rows_.
        rows_.insert(lowerBound(i), {i, Ref<GameObject>(row)});
        Fill(*row, i);
    }
    updating_ = false;
}

void ScrollList::RefillCells(int startIndex) {
    velocity_ = 0;
    hasTarget_ = false;
    // The clamp means a start index near the end shows the last full view instead of leaving a
    // gap.
    position_ = std::clamp(StartOf(std::max(startIndex, 0)), 0.f, maxScrollPosition());
    PlaceContent();
    UpdateRows(true);
}

void ScrollList::RefreshCells() {
    // Works on a copy, since fill callbacks may change rows_ during the loop.
    std::vector<Row> rows = rows_;
    for (const Row& r : rows)
        if (GameObject* o = r.object.get()) Fill(*o, r.index);
}

void ScrollList::ClearCells() {
    for (const Row& r : rows_)
        if (GameObject* o = r.object.get()) {
            o->SetActive(false);
            pool_.push_back(r.object);
        }
    rows_.clear();
}

void ScrollList::ScrollToCell(int index, float speed) {
    // An empty list gives index 0, since the upper bound is kept from going below zero.
    float target = std::clamp(StartOf(std::clamp(index, 0, std::max(totalCount - 1, 0))), 0.f, maxScrollPosition());
    velocity_ = 0;
    if (speed <= 0) {
        hasTarget_ = false;
        SetScrollPosition(target);
        return;
    }
    hasTarget_ = true;
    target_ = target;
    targetSpeed_ = speed;
}

void ScrollList::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    if (hasTarget_) {
        float step = targetSpeed_ * dt;
        // The last step lands exactly on target_, which is what ends the scroll. From 100 to 130
        // in steps of 20 it goes to 120, then 130.
        float next = std::abs(target_ - position_) <= step ? target_ : position_ + std::copysign(step, target_ - position_);
        hasTarget_ = next != target_;
        SetScrollPosition(next);
    } else if (!dragging_ && velocity_ != 0) {
        // Raising the rate to dt makes the slowdown independent of frame rate: two frames of half
        // a second slow it as much as one of a full second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
        float wanted = position_ + velocity_ * dt;
        SetScrollPosition(wanted);
        // SetScrollPosition clamps, so a position other than the wanted one means an end was hit.
        if (position_ != wanted) velocity_ = 0;  // reached an end
    }
    SetScrollPosition(position_);  // follows changes of the count and sizes
}

std::vector<GameObject*> ScrollList::liveRows() const {
    std::vector<GameObject*> out;
    for (const Row& r : rows_)
        if (GameObject* o = r.object.get()) out.push_back(o);
    return out;
}

GameObject* ScrollList::RowAt(int index) const {
    for (const Row& r : rows_)
        if (r.index == index) return r.object.get();
    return nullptr;
}

float ScrollList::AxisDelta(const PointerEventData& e) const {
    auto* rt = RectTransform::Of(gameObject());
    Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    if (!canvas) return 0;
    const Transform& t = transform();
    // Both points are taken into the list's own space, not the content's, which moves during the
    // drag. The result is positive when the pointer moves up, or left in a horizontal list.
    Vec3 now = t.InverseTransformPoint(canvas->ScreenToWorld(e.position));
    Vec3 before = t.InverseTransformPoint(canvas->ScreenToWorld(e.position - e.delta));
    return axis == ScrollAxis::Vertical ? now.y - before.y : before.x - now.x;
}

void ScrollList::OnUiBeginDrag(const PointerEventData&) {
    dragging_ = true;
    hasTarget_ = false;
    velocity_ = 0;
}

void ScrollList::OnUiDrag(const PointerEventData& e) {
    float before = position_;
    SetScrollPosition(position_ + AxisDelta(e));
    float dt = Time::unscaledDeltaTime();
    // Uses the distance really scrolled, so pulling against an end brings the velocity towards
    // zero. At 0.02 s per frame each sample weighs 0.2; from 0.1 s it replaces the old value.
    if (inertia && dt > 0) velocity_ = Lerp(velocity_, (position_ - before) / dt, std::min(1.f, dt * 10));
}

void ScrollList::OnUiEndDrag(const PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = 0;
}

void ScrollList::OnUiScroll(Vec2, Vec2 delta) {
    // A horizontal list uses sideways wheel movement if there is some and otherwise the vertical
    // wheel. With sensitivity 40, a vertical delta of 1 moves the position from 100 to 60.
    float notches = axis == ScrollAxis::Vertical ? delta.y : (delta.x != 0 ? -delta.x : delta.y);
    hasTarget_ = false;
    velocity_ = 0;
    SetScrollPosition(position_ - notches * scrollSensitivity);
}

}  // namespace engine::ui
