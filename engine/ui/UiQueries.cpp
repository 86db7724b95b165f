/*
 * Answers each lookup from the components present at the moment of the call, and keeps nothing
 * between calls.
 */
#include "engine/ui/UiQueries.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

std::vector<Button*> FindButtons(const GameObject& root, bool includeInactive) {
    return root.GetComponentsInChildren<Button>(includeInactive);
}

std::optional<std::string> TextOf(GameObject& object) {
    Text* text = object.GetComponent<Text>();
    if (!text) text = object.GetComponentInChildren<Text>(false);
    if (!text) text = object.GetComponentInChildren<Text>(true);
    // A Text holding an empty string still gives a value, so empty text and no Text stay distinct.
    if (!text) return std::nullopt;
    return text->text;
}

std::optional<Vec2> ScreenPointOf(GameObject& object) {
    auto* rt = RectTransform::Of(object);
    if (!rt || !rt->rootCanvas()) return std::nullopt;
    return rt->ScreenCenter();
}

}  // namespace engine::ui
