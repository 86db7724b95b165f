#pragma once
// The game configuration's remote half: its knobs and level order become remote defaults at
// start-up, and the fetched values replace them once the fetch is done.
namespace VornToolKit {
class VornRemoteConfig;
}

namespace game {

class GameData;

// Registers the current values as defaults, before the remote configuration initialises.
void SetDefaultConfigs(const GameData& data, VornToolKit::VornRemoteConfig& remote);
// Copies the final values into the fields. A policy that names no member, or an order that is
// no JSON list of names, names a level outside the catalogue or is shorter than it, is logged
// and the previous value kept.
void UpdateConfigsFromRemote(GameData& data, const VornToolKit::VornRemoteConfig& remote);

}  // namespace game
