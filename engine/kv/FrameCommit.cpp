/*
 * Hooks PlayerPrefs::Commit into the frame's commit phase, pause (not resume) and quit, using
 * whichever store is current each time.
 */
#include "engine/kv/FrameCommit.h"

#include "engine/core/World.h"
#include "engine/kv/PlayerPrefs.h"

namespace engine {

void InstallFrameCommit(World& world) {
    world.AddHook(World::Phase::Commit, [] { PlayerPrefs::Commit(); });
    world.applicationPause.Add([](bool paused) {
        if (paused) PlayerPrefs::Commit();
    });
    world.applicationQuit.Add([] { PlayerPrefs::Commit(); });
}

}  // namespace engine
