#pragma once
// What must survive a restart, read from and written to the persistent key-value store on every
// access (no cache). The storage keys are member names of DataKeyName and LevelState and are part
// of the stored format. Bools are stored as 1 / 0; any other stored value reads false.
#include <string>

#include "engine/core/Event.h"
#include "engine/text/Enum.h"

namespace game {

enum class DataKeyName {
    KeyDebugMode = 0,
    KeyLevelConfig = 1,
    KeySound = 2,
    KeyVibrate = 3,
    KeyMusic = 4,
    KeyUserHint = 5,
    KeyOfflinePlay = 6,
    KeyLevelLimitTime = 7,
    KeyRewardVideo = 8,
    KeySelectedLevel = 9,
};

enum class LevelState { LevelPlayedYet = 0, LevelUnlock = 1 };

class UserData {
public:
    UserData() = delete;

    static bool debug_mode();
    static void debug_mode(bool v);
    static bool soundOn();
    static void soundOn(bool v);
    static bool musicOn();
    static void musicOn(bool v);
    static bool vibrateOn();
    static void vibrateOn(bool v);
    static bool hide_native_when_show_popup();
    static void hide_native_when_show_popup(bool v);
    static int Hint();
    static void Hint(int v);
    static int AmountRewardVideo();
    static void AmountRewardVideo(int v);
    static bool OfflinePlay();
    static void OfflinePlay(bool v);
    static bool LevelLimitTime();
    static void LevelLimitTime(bool v);
    static int SelectedLevel();
    // Outside 1..N (N catalogue rows) selects level 1; the selected level is unlocked.
    static void SelectedLevel(int v);

    static void SetLevelState(LevelState state, int level, bool value);
    // Level 1's unlock flag is written before it is read, so it always reads true.
    static bool GetLevelState(LevelState state, int level);
    // "LevelUnlock12": the member name followed by the level number.
    static std::string LevelStateKey(LevelState state, int level);

    // Raised with the new value before soundOn / musicOn store it, so a live sound controller
    // applies it first. Nobody listening: only the value is stored.
    static inline engine::Event<bool> soundSettingChanging;
    static inline engine::Event<bool> musicSettingChanging;
};

}  // namespace game

template <>
struct engine::EnumNames<game::DataKeyName> {
    using K = game::DataKeyName;
    static constexpr engine::EnumMember<K> members[] = {
        {K::KeyDebugMode, "KeyDebugMode"},     {K::KeyLevelConfig, "KeyLevelConfig"},
        {K::KeySound, "KeySound"},             {K::KeyVibrate, "KeyVibrate"},
        {K::KeyMusic, "KeyMusic"},             {K::KeyUserHint, "KeyUserHint"},
        {K::KeyOfflinePlay, "KeyOfflinePlay"}, {K::KeyLevelLimitTime, "KeyLevelLimitTime"},
        {K::KeyRewardVideo, "KeyRewardVideo"}, {K::KeySelectedLevel, "KeySelectedLevel"},
    };
};

template <>
struct engine::EnumNames<game::LevelState> {
    static constexpr engine::EnumMember<game::LevelState> members[] = {
        {game::LevelState::LevelPlayedYet, "LevelPlayedYet"},
        {game::LevelState::LevelUnlock, "LevelUnlock"},
    };
};
