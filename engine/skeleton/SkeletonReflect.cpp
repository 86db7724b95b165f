// Scene-file fields of the skeletal character components.
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

// The quoted names are separate from the members they point to: renaming a member does not change
// the name registered for it, but editing the string does.
VORN_REFLECT(SkeletonAnimation) {
    r.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset);
    r.Field("initialSkinName", &SkeletonAnimation::initialSkinName);
    r.Field("animationName", &SkeletonAnimation::animationName);
}

VORN_REFLECT(MeshRenderer) {
    r.Base<Renderer>();
    r.Field("color", &MeshRenderer::color);
}

}  // namespace engine
