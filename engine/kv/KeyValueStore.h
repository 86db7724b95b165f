#pragma once
// Persistent integer and text slots (the player's preferences and progress). Reads and writes go
// to memory; Commit() writes every change since the last one in a single SQLite transaction, so
// a killed process loses at most the changes after its last commit. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
  public:
    // Empty and in memory until Open.
    KeyValueStore();
    // Commits and closes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Loads the file, creating it and its folders. A file that cannot be read as a store is
    // renamed to "<name>.corrupt-<n>" and the store starts empty. Returns false (logged) when
    // only memory could be used.
    bool Open(const std::filesystem::path& path);
    // Commits and closes the file; values stay readable but are no longer persisted.
    void Close();
    bool IsPersistent() const;
    const std::filesystem::path& Path() const;

    // A key holds one integer or one text; reading it as the other kind gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes pending changes in one transaction. When the file refuses them the error is logged
    // (once until a commit succeeds again), they stay pending and false is returned.
    bool Commit();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
