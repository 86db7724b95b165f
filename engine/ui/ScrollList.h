#pragma once
// A scrolling list of totalCount rows that keeps only the rows in view (plus marginRows on each
// side) as objects: rows leaving the view are switched off and reused for rows coming into it,
// so scrolling any distance makes no new objects once the view is full. Each time a row object
// takes a row index it is filled: every ScrollCell on it gets the index, then onFillCell runs.
//
// The list's own rectangle is the viewport (it clips its rows); `content`, a child of the list,
// is placed by the list. Rows are copies of rowTemplate (which stays as it is, usually switched
// off), stacked from the start edge (top, or left) of the content with cellSize (default: the
// template's height, or width) and spacing. The content follows drags (with inertia after
// release) and the wheel, clamped to its ends; positions are in canvas units from the start.
// Drags start on a graphic inside the list: give the list an image to catch them between rows.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/text/Enum.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class RectTransform;

enum class ScrollAxis : std::uint8_t { Vertical, Horizontal };

// Implemented by row components that show a row.
class ScrollCell {
public:
    virtual void ScrollCellIndex(int index) = 0;

protected:
    ~ScrollCell() = default;
};

class ScrollList : public Behaviour, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<GameObject> rowTemplate;
    int totalCount = 0;
    ScrollAxis axis = ScrollAxis::Vertical;
    float cellSize = 0;
    float spacing = 0;
    float paddingStart = 0, paddingEnd = 0;
    int marginRows = 1;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel notch
    Event<GameObject&, int> onFillCell;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Drops the rows and fills again from `startIndex` at the start of the view.
    void RefillCells(int startIndex = 0);
    // Fills the rows in view again with the indices they show.
    void RefreshCells();
    // Puts row `index` at the start of the view (clamped to the ends); speed > 0 (canvas units
    // per second) scrolls there instead of jumping.
    void ScrollToCell(int index, float speed = 0);
    // Switches every row off.
    void ClearCells();

    float scrollPosition() const { return position_; }
    void SetScrollPosition(float position);
    float maxScrollPosition() const;
    float velocity() const { return velocity_; }
    // Rows in view (and margin), in index order; null-free.
    std::vector<GameObject*> liveRows() const;
    GameObject* RowAt(int index) const;
    // Row objects made so far, live and pooled.
    std::size_t rowObjectCount() const { return rows_.size() + pool_.size(); }

    void OnUiBeginDrag(const PointerEventData& e) override;
    void OnUiDrag(const PointerEventData& e) override;
    void OnUiEndDrag(const PointerEventData& e) override;
    void OnUiScroll(Vec2 screen, Vec2 delta) override;

private:
    struct Row {
        int index;
        Ref<GameObject> object;
    };
    float stride() const;
    float cell() const;
    float viewExtent() const;
    float extent() const;
    float StartOf(int index) const;
    float AxisDelta(const PointerEventData& e) const;
    void PlaceContent();
    void UpdateRows(bool refillAll);
    GameObject* TakeRow();
    void Fill(GameObject& row, int index);

    std::vector<Row> rows_;
    std::vector<Ref<GameObject>> pool_;
    float position_ = 0, velocity_ = 0;
    bool dragging_ = false;
    bool updating_ = false;
    bool hasTarget_ = false;
    float target_ = 0, targetSpeed_ = 0;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ScrollAxis> {
    using E = engine::ui::ScrollAxis;
    static constexpr engine::EnumMember<E> members[] = {{E::Vertical, "Vertical"}, {E::Horizontal, "Horizontal"}};
};
