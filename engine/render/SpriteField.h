#pragma once
// Sprite fields in scene files: a sprite is written as its cache key ("emoji:👰",
// "shape:circle:#FF0000:64", "ui/star"); null or absent leaves no sprite. Include where a
// component registers a sprite field.
#include <memory>

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine::reflect {

template <>
struct Codec<std::shared_ptr<Sprite>> {
    static bool Read(const Value& v, std::shared_ptr<Sprite>& out);
};

}  // namespace engine::reflect
