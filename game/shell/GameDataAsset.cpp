/*
 * Connects the configuration types to stored data: the reflection blocks register fields under
 * names, and LoadGameDataAsset asks the resource loader for a GameData record. A failed load still
 * produces a usable object, so GameData::Instance() has something to keep either way.
 */
#include "game/shell/GameDataAsset.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/resources/Resources.h"

namespace game {

VORN_REFLECT(LevelData) {
    r.Field("icon", &LevelData::icon);
    r.Field("levelName", &LevelData::levelName);
    r.Field("levelTimer", &LevelData::levelTimer);
}

VORN_REFLECT(LevelConfig) { r.Field("levelName", &LevelConfig::levelName); }

// A new setting needs an entry here as well as a member in GameData. randomSelector has no entry
// and stays as constructed.
VORN_REFLECT(GameData) {
    r.Field("enableMrecAds", &GameData::enableMrecAds);
    r.Field("enableNativeCollap", &GameData::enableNativeCollap);
    r.Field("inter_endgame_type", &GameData::inter_endgame_type);
    r.Field("native_home_show_first", &GameData::native_home_show_first);
    r.Field("native_home_frequency", &GameData::native_home_frequency);
    r.Field("native_win_show_first", &GameData::native_win_show_first);
    r.Field("native_win_frequency", &GameData::native_win_frequency);
    r.Field("inter_choose_level_show_start", &GameData::inter_choose_level_show_start);
    r.Field("buttonCloseNativeSize", &GameData::buttonCloseNativeSize);
    r.Field("nativeMenuID", &GameData::nativeMenuID);
    r.Field("nativeCollapID", &GameData::nativeCollapID);
    r.Field("LevelConfig", &GameData::LevelConfig);
    r.Field("ListLevelConfigs", &GameData::ListLevelConfigs);
    r.Field("LevelDatas", &GameData::LevelDatas);
}

GameData LoadGameDataAsset() {
    auto record = engine::Resources::LoadRecord<GameData>("GameData");
    if (!record) {
        engine::log::Error("GameData: the game configuration could not be loaded; running with an empty catalogue");
        // The level lists are empty in this object while the knobs keep their initialisers, for
        // example native_home_frequency at 2. GetLevelName then finds no entry and returns an
        // empty name.
        return {};
    }
    return *record;
}

}  // namespace game
