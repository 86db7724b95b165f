/*
 * Declares a plain record and a component whose pointers reach such a record and a read-only
 * template, so that references between files can be tested.
 */
#pragma once
// Types the resource tests load by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace resources_test {

struct GameSettings {
    int level = 1;
    std::string title;
    std::vector<int> levels;
};

class Spawner : public engine::Behaviour {
public:
    std::string title;
    std::shared_ptr<const engine::Template> popup;
    std::shared_ptr<GameSettings> settings;
};

}  // namespace resources_test
