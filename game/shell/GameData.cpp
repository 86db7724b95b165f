/*
 * Keeps the configuration in one lazily filled slot and turns the player's level number into a
 * catalogue name. The number selects an entry of the order list, and that entry is then looked up
 * in the catalogue, so the two lists may differ in length and sequence.
 */
#include "game/shell/GameData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "game/shell/GameDataAsset.h"
#include "game/shell/UserData.h"

namespace game {
namespace {
std::unique_ptr<GameData>& Slot() {
    static std::unique_ptr<GameData> instance;
    return instance;
}
}  // namespace

GameData& GameData::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameData>(LoadGameDataAsset());
    return *slot;
}

// Destroys the previous configuration, so references obtained earlier from Instance() must not be
// used afterwards.
void GameData::Reset(GameData data) { Slot() = std::make_unique<GameData>(std::move(data)); }

const LevelData* GameData::GetLevelData(std::string_view levelName) const {
    for (const auto& row : LevelDatas)
        if (row.levelName == levelName) return &row;
    return nullptr;
}

std::string GameData::GetLevelName() const {
    // Level numbers start at 1 and indices at 0: with 3 entries, level 3 reads index 2, while
    // levels 0 and 4 give an empty name.
    int index = UserData::SelectedLevel() - 1;
    if (index < 0 || index >= static_cast<int>(ListLevelConfigs.size())) return {};
    const LevelData* row = GetLevelData(ListLevelConfigs[static_cast<std::size_t>(index)]);
    return row ? row->levelName : std::string{};
}

void GameData::GetDefaultLevelConfig() {
    ListLevelConfigs.clear();
    for (const auto& row : LevelDatas) ListLevelConfigs.push_back(row.levelName);
    // Keeps the JSON text in step with the list just rebuilt.
    LevelConfig = nlohmann::json(ListLevelConfigs).dump();
}

std::optional<std::vector<std::string>> GameData::ParseLevelOrder(std::string_view json) {
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value instead.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& e : j) {
        // One element that is not a string rejects the whole list, so no partial order is
        // returned.
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

}  // namespace game
