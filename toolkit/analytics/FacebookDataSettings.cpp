/*
 * Registers the record's single switch with the engine's reflection under the key
 * "enableFacebook".
 */
#include "toolkit/analytics/FacebookDataSettings.h"

#include "engine/reflect/Reflect.h"

namespace VornToolKit {

VORN_REFLECT(FacebookDataSettings) {
    r.Field("enableFacebook", &FacebookDataSettings::enableFacebook);
}

}  // namespace VornToolKit
