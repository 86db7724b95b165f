#pragma once
// A row of the level list with two level buttons; row r shows places 2r + 1 and 2r + 2.
#include "engine/core/Component.h"
#include "engine/ui/ScrollList.h"

namespace game {

class ButtonLevel;

class LevelRow : public engine::Behaviour, public engine::ui::ScrollCell {
public:
    engine::Ref<ButtonLevel> buttonLevel1;
    engine::Ref<ButtonLevel> buttonLevel2;

    // Rows the list needs to show levels 1 … levelCount.
    static int RowsFor(int levelCount);

    void SetText(int rowIndex);
    void ScrollCellIndex(int index) override { SetText(index); }
};

}  // namespace game
