#pragma once
// The SQLite side of a KeyValueStore: one table of slots in a WAL database, changed only in whole
// transactions through statements prepared at open. Keys and values are always bound, never
// written into SQL text.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::kv {

struct DatabaseCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

class StoreFile {
  public:
    enum class Failure { None, InUse, Unreadable };
    struct Opened {
        std::unique_ptr<StoreFile> file;
        Failure failure = Failure::None;
        std::string error;
    };
    // Opens or creates the database and checks its integrity.
    static Opened Open(const std::filesystem::path& path);

    // Reads every slot; a row that is neither one 32-bit integer nor one text is logged and
    // skipped (it stays in the file). False, with Error() set, when the file cannot be read.
    bool Load(const std::function<void(std::string_view key, int value)>& onInt,
              const std::function<void(std::string_view key, std::string_view value)>& onText);

    // One transaction: Begin, any writes, then Finish, which commits when every step succeeded
    // and otherwise rolls back and returns false with Error() set.
    void Begin();
    void PutInt(std::string_view key, int value);
    void PutText(std::string_view key, std::string_view value);
    void Remove(std::string_view key);
    void RemoveAll();
    bool Finish();

    const std::string& Error() const { return error_; }

  private:
    StoreFile() = default;
    Statement Prepare(const char* sql);
    void BindKey(sqlite3_stmt* statement, std::string_view key);
    void Run(sqlite3_stmt* statement);
    void Fail();

    std::string path_;
    Database db_;  // declared first so that it closes after the statements are finalized
    Statement begin_, commit_, rollback_, putInt_, putText_, remove_, removeAll_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine::kv
