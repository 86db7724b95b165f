#pragma once
// Lookups over UI trees, also what a host plugs into the scenario runner's hooks.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Button;

// Every button in the subtree, switched-off objects included, in hierarchy order.
std::vector<Button*> FindButtons(const GameObject& root, bool includeInactive = true);

// The text of a UI Text on the object, else on its first descendant that has one (active
// ones before inactive ones); none when there is no Text.
std::optional<std::string> TextOf(GameObject& object);

// The centre of the object's rectangle in screen pixels, laid out as of now; none for an object
// without a RectTransform under a canvas.
std::optional<Vec2> ScreenPointOf(GameObject& object);

}  // namespace engine::ui
