/*
 * Exchanges settings with the remote configuration in two passes over the same keys: local values
 * go out as defaults, and the resolved values are read back later. Numbers and switches are copied
 * as they come, while the end-game policy and the level order are checked before they take effect.
 * A new knob therefore needs a line in both functions.
 */
#include "game/shell/GameDataRemote.h"

#include <string>

#include "engine/core/Log.h"
#include "game/shell/GameData.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace game {
namespace {

using Key = CUSTOM_REMOTE_CONFIG_KEY;

void RejectOrder(std::string_view why) {
    engine::log::Error("GameData: the remote \"" + std::string(Key::LevelConfig) + "\" " +
                       std::string(why) + "; the level order stays");
}

// Every position 1..N must lead to a catalogue row.
bool FitsCatalogue(const GameData& data, const std::vector<std::string>& order) {
    // Only the lengths are compared, so names may repeat: with 4 catalogue rows, 3 names are
    // rejected and 5 pass this step. A longer order gives the player more positions than there are
    // rows.
    if (order.size() < data.LevelDatas.size()) {
        RejectOrder("lists " + std::to_string(order.size()) + " levels, fewer than the " +
                    std::to_string(data.LevelDatas.size()) + " of the catalogue");
        return false;
    }
    for (const auto& name : order)
        if (!data.GetLevelData(name)) {
            // The first unknown name ends the check, so a rejected order logs one error however
            // many names are wrong.
            RejectOrder("names \"" + name + "\", which is not in the catalogue");
            return false;
        }
    return true;
}

}  // namespace

void SetDefaultConfigs(const GameData& data, VornToolKit::VornRemoteConfig& remote) {
    // The policy travels as its member name, the form that UpdateConfigsFromRemote parses back.
    remote.SetDefault(Key::InterEndGameType, engine::EnumToString(data.inter_endgame_type));
    remote.SetDefault(Key::EnableMrecAds, data.enableMrecAds);
    remote.SetDefault(Key::EnableNativeCollap, data.enableNativeCollap);
    remote.SetDefault(Key::ButtonCloseNativeSize, data.buttonCloseNativeSize);
    remote.SetDefault(Key::NativeHomeShowFirst, data.native_home_show_first);
    remote.SetDefault(Key::NativeHomeFrequency, data.native_home_frequency);
    remote.SetDefault(Key::InterChooseLevelShowStart, data.inter_choose_level_show_start);
    remote.SetDefault(Key::NativeWinShowFirst, data.native_win_show_first);
    remote.SetDefault(Key::NativeWinFrequency, data.native_win_frequency);
    remote.SetDefault(Key::LevelConfig, std::string_view(data.LevelConfig));
}

void UpdateConfigsFromRemote(GameData& data, const VornToolKit::VornRemoteConfig& remote) {
    const std::string policy = remote.GetStringCustomConfig(Key::InterEndGameType);
    auto parsed = engine::EnumTryParse<InterEndGameType>(policy);
    // Parsing and membership are separate tests: a value that parses but is no declared member is
    // refused too, and the current policy remains.
    if (parsed && engine::EnumIsDefined(*parsed))
        data.inter_endgame_type = *parsed;
    else
        engine::log::Error("GameData: the remote \"" + std::string(Key::InterEndGameType) +
                           "\" \"" + policy + "\" names no InterEndGameType; the policy stays " +
                           engine::EnumToString(data.inter_endgame_type));

    data.native_win_show_first = remote.GetIntCustomConfig(Key::NativeWinShowFirst);
    data.native_win_frequency = remote.GetIntCustomConfig(Key::NativeWinFrequency);
    data.native_home_show_first = remote.GetIntCustomConfig(Key::NativeHomeShowFirst);
    data.native_home_frequency = remote.GetIntCustomConfig(Key::NativeHomeFrequency);
    data.inter_choose_level_show_start = remote.GetIntCustomConfig(Key::InterChooseLevelShowStart);
    data.enableMrecAds = remote.GetBoolCustomConfig(Key::EnableMrecAds);
    data.enableNativeCollap = remote.GetBoolCustomConfig(Key::EnableNativeCollap);
    data.buttonCloseNativeSize = remote.GetFloatCustomConfig(Key::ButtonCloseNativeSize);

    // Levels are chosen from ListLevelConfigs and not from this text, so the order in play changes
    // only when the checks below succeed.
    data.LevelConfig = remote.GetStringCustomConfig(Key::LevelConfig);
    // Empty text means that no order is supplied; the current list stays and no error is logged.
    if (data.LevelConfig.empty()) return;
    auto order = GameData::ParseLevelOrder(data.LevelConfig);
    // An empty array parses successfully but fails the length test as soon as the catalogue has a
    // row.
    if (!order)
        RejectOrder("is not a JSON list of level names");
    else if (FitsCatalogue(data, *order))
        data.ListLevelConfigs = std::move(*order);
}

}  // namespace game
