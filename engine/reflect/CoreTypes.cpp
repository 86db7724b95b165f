// The engine core's own types, so data can configure cameras and scene events can switch
// objects and behaviours.
#include "engine/core/Camera.h"
#include "engine/reflect/Reflect.h"

namespace engine {

VORN_REFLECT(GameObject) { r.Op("SetActive", &GameObject::SetActive); }
VORN_REFLECT(Component) {}
VORN_REFLECT(Behaviour) {
    r.Base<Component>();
    r.Op("SetEnabled", &Behaviour::SetEnabled);
}
VORN_REFLECT(Camera) {
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("backgroundColor", &Camera::backgroundColor);
    r.Field("depth", &Camera::depth);
    r.Field("clearColor", &Camera::clearColor);
    r.Field("targetWidth", &Camera::targetWidth);
    r.Field("targetHeight", &Camera::targetHeight);
}

}  // namespace engine
