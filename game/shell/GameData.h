#pragma once
// The game's one configuration object: the level catalogue, the level order in effect and the
// knobs of the game's ad policy. Loaded from the "GameData" settings record on first access;
// never written back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Enum.h"
#include "toolkit/common/ProportionalRandomSelector.h"

namespace game {

// One catalogue row.
struct LevelData {
    std::string icon;  // sprite key of the level's picture
    std::string levelName;
    int levelTimer = 180;
};

struct LevelConfig {
    std::string levelName;
};

enum class InterEndGameType { None = 0, Type1 = 1, Type2 = 2 };

// Names of the game's remote-configuration keys.
struct CUSTOM_REMOTE_CONFIG_KEY {
    static constexpr std::string_view EnableMrecAds = "enable_mrec_ads";
    static constexpr std::string_view EnableNativeCollap = "enable_native_collap";
    static constexpr std::string_view EnableNativeInter = "enable_native_inter";
    static constexpr std::string_view IntervalBetweenNativeInter = "interval_between_native_inter";
    static constexpr std::string_view AoARate = "aoa_rate";
    static constexpr std::string_view ShowInterMaxWithAdmob = "show_inter_max_with_admob";
    static constexpr std::string_view UsePopupAskAge = "use_popup_ask_age";
    static constexpr std::string_view ButtonCloseNativeSize = "button_close_native_size";
    static constexpr std::string_view AskAgeShowTime = "ask_age_show_time";
    static constexpr std::string_view IntervalBetweenNativeCollap = "interval_between_native_collap";
    static constexpr std::string_view EnableInterClosePopup = "enable_inter_close_popup";
    static constexpr std::string_view NativeHomeShowFirst = "native_home_show_first";
    static constexpr std::string_view NativeHomeFrequency = "native_home_frequency";
    static constexpr std::string_view InterChooseLevelShowStart = "inter_choose_level_show_start";
    static constexpr std::string_view NativeWinShowFirst = "native_win_show_first";
    static constexpr std::string_view NativeWinFrequency = "native_win_frequency";
    static constexpr std::string_view LevelConfig = "order_level";
    static constexpr std::string_view InterEndGameType = "inter_endgame_type";
};

class GameData {
public:
    bool enableMrecAds = true;
    bool enableNativeCollap = true;
    InterEndGameType inter_endgame_type = InterEndGameType::Type1;
    int native_home_show_first = 1;
    int native_home_frequency = 2;
    int native_win_show_first = 1;
    int native_win_frequency = 2;
    int inter_choose_level_show_start = 2;
    float buttonCloseNativeSize = 1;
    std::string nativeMenuID;
    std::string nativeCollapID;
    std::string LevelConfig;
    std::vector<std::string> ListLevelConfigs;
    std::vector<LevelData> LevelDatas;
    // Created empty with the configuration; not drawn from by the game.
    VornToolKit::ProportionalRandomSelector<int> randomSelector;

    // The one instance, loaded from the "GameData" record on first access (defaults and an
    // error in the log when the record cannot be read).
    static GameData& Instance();
    // Replaces the instance (tests, tools).
    static void Reset(GameData data);

    // The first row whose levelName equals the name exactly.
    const LevelData* GetLevelData(std::string_view levelName) const;
    // The levelName of the row for position SelectedLevel of the order; empty when none.
    std::string GetLevelName() const;
    // Authoring: the order becomes every catalogue row in catalogue order.
    void GetDefaultLevelConfig();
    // Parses a JSON array of strings; nothing when the text is not one.
    static std::optional<std::vector<std::string>> ParseLevelOrder(std::string_view json);
};

}  // namespace game

template <>
struct engine::EnumNames<game::InterEndGameType> {
    using T = game::InterEndGameType;
    static constexpr engine::EnumMember<T> members[] = {{T::None, "None"}, {T::Type1, "Type1"}, {T::Type2, "Type2"}};
};
