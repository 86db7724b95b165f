#pragma once
// The analytics queue: events and user properties on SQLite, in a file of their own in the
// player's data folder. Appends wait in memory and are written by Commit in one transaction (the
// frame end), so logging an event costs no disk write; uploaded events leave only through
// RemoveThrough once the collector has taken them. A file that cannot be read as a queue is set
// aside with a logged error and a new one started. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk::firebase {

class EventQueue {
  public:
    // An empty path keeps the queue in memory.
    explicit EventQueue(const std::filesystem::path& file);
    ~EventQueue();  // commits
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    void Append(std::string event);
    // No value clears the property.
    void SetUserProperty(const std::string& name, std::optional<std::string> value);
    const std::map<std::string, std::string>& userProperties() const { return properties_; }

    // False (logged once until it works again) when the file refuses; nothing is lost, the
    // writes stay pending for the next commit.
    bool Commit();

    struct Row {
        std::int64_t id;
        std::string event;
    };
    // Committed events, oldest first: at most `count`, and no more than `maxBytes` of text
    // unless the first alone is larger.
    std::vector<Row> Oldest(std::size_t count, std::size_t maxBytes);
    // Removes the committed events with ids up to `id`.
    bool RemoveThrough(std::int64_t id);

    std::size_t stored() const { return stored_; }
    std::size_t pending() const { return pending_.size(); }
    bool persistent() const;

  private:
    struct File;
    void Open(const std::filesystem::path& file);
    void LoadProperties();

    std::unique_ptr<File> file_;
    std::vector<std::string> pending_;
    std::map<std::string, std::optional<std::string>> pendingProperties_;
    std::map<std::string, std::string> properties_;
    std::size_t stored_ = 0;
    bool failing_ = false;
};

}  // namespace sdk::firebase
