/*
 * Registers the fields of both test types under the names that asset files and error messages use
 * for them.
 */
#include "ResourceTypes.h"

namespace resources_test {

VORN_REFLECT(GameSettings) {
    r.Field("level", &GameSettings::level);
    r.Field("title", &GameSettings::title);
    r.Field("levels", &GameSettings::levels);
}

VORN_REFLECT(Spawner) {
    r.Field("title", &Spawner::title);
    r.Field("popup", &Spawner::popup);
    r.Field("settings", &Spawner::settings);
}

}  // namespace resources_test
