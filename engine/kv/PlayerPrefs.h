#pragma once
// Class-wide access to the current key-value store for game and toolkit code.
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

class PlayerPrefs {
  public:
    PlayerPrefs() = delete;

    // Routes every call to the store, which the caller keeps alive; a store that is destroyed
    // while in use stops being used. Null selects a fresh in-memory store that is never saved.
    static void Use(KeyValueStore* store);
    static KeyValueStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // The frame loop commits at every frame end and on pause and quit; Save is the same for
    // code that asks for it explicitly.
    static bool Commit();
    static void Save();

  private:
    friend class KeyValueStore;
    static void Forget(const KeyValueStore* store);
};

}  // namespace engine
