#pragma once
// Commits the current PlayerPrefs store at the end of every frame and when the application
// pauses or quits, so a killed process loses at most one frame of writes.
namespace engine {

class World;

// Installs the commit into the world's frame; lasts as long as the world.
void InstallFrameCommit(World& world);

}  // namespace engine
