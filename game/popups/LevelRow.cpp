/*
 * Converts between level counts, rows and list places, leaving the advert rule to ButtonLevel.
 */
#include "game/popups/LevelRow.h"

#include "engine/reflect/Reflect.h"
#include "game/popups/ButtonLevel.h"

namespace game {

int LevelRow::RowsFor(int levelCount) {
    int index = 0;  // the list place of the last level
    for (int level = 0; level < levelCount; ++index)
        if (ButtonLevel::LevelAtPlace(index) > 0) ++level;
    const int lastPlace = index - 1;
    // Place 0 lies outside the rows. For 5 levels the last place is 6, so (6 - 1) / 2 + 1 = 3
    // rows, the third showing places 5 and 6.
    return lastPlace < 1 ? 0 : (lastPlace - 1) / 2 + 1;
}

void LevelRow::SetText(int rowIndex) {
    if (auto* b = buttonLevel1.get()) b->GetData(2 * rowIndex + 1);
    if (auto* b = buttonLevel2.get()) b->GetData(2 * rowIndex + 2);
}

VORN_REFLECT(LevelRow) {
    r.Field("buttonLevel1", &LevelRow::buttonLevel1);
    r.Field("buttonLevel2", &LevelRow::buttonLevel2);
    r.Op("SetText", &LevelRow::SetText);
}

}  // namespace game
