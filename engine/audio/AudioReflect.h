#pragma once
// Scene fields holding a clip read its key ("win", "voice/line01.wav"); null or "" is no clip.
// Include this where such a field is registered.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Reflect.h"

namespace engine::reflect {

template <>
struct Codec<std::shared_ptr<const AudioClip>> {
    static bool Read(const Value& v, std::shared_ptr<const AudioClip>& out);
};

}  // namespace engine::reflect
