#include "engine/audio/AudioReflect.h"

#include "engine/audio/AudioSource.h"

namespace engine {

bool reflect::Codec<std::shared_ptr<const AudioClip>>::Read(const Value& v, std::shared_ptr<const AudioClip>& out) {
    out = nullptr;
    if (v.isNull()) return true;
    if (v.kind() != Value::Kind::String) return v.Expected("a clip name");
    // A clip that cannot be read is logged by AudioClip and plays silence; the scene still loads.
    if (!v.AsString().empty()) out = AudioClip::Get(v.AsString());
    return true;
}

VORN_REFLECT(AudioSource) {
    r.Field("clip", &AudioSource::clip);
    r.Field("loop", &AudioSource::loop);
    r.Field("playOnAwake", &AudioSource::playOnAwake);
    r.Field("mute", &AudioSource::mute);
    r.Field("volume", &AudioSource::volume);
    r.Op("Play", &AudioSource::Play);
    r.Op("Stop", &AudioSource::Stop);
}

}  // namespace engine
