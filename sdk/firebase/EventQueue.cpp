/*
 * Keeps analytics events and user properties in SQLite, gathering new writes in memory first. Open
 * settles on one of three homes: the given file, a fresh file once a broken one is set aside, or a
 * database in memory. Append and SetUserProperty add to the pending lists, Commit moves those into
 * the tables in one transaction, and Oldest and RemoveThrough work on committed rows alone. File
 * holds the connection, its prepared statements and the first error since the last clearing;
 * stored_ mirrors the row count so that callers need no query.
 */
#include "sdk/firebase/EventQueue.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/kv/SetAside.h"
#include "engine/kv/StoreFile.h"

namespace sdk::firebase {
namespace {

using engine::kv::Database;
using engine::kv::Statement;

// AUTOINCREMENT keeps SQLite from reusing the id of a deleted row, so ids go on growing even after
// the queue has been emptied. Deleting up to an id relies on that.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, event TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
    "NULL) WITHOUT ROWID";

// Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, which is SQLITE_BUSY.
bool IsBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// A null pointer would bind SQL NULL, which the NOT NULL columns refuse, so it becomes an empty
// text. SQLITE_STATIC makes no copy: the text must stay alive and unchanged until the statement
// has run.
int Bind(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text(s, index, text.data() ? text.data() : "",
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

struct EventQueue::File {
    std::string path;  // empty: in memory
    Database db;       // first, so that it closes after the statements
    Statement begin, commit, rollback, insert, oldest, removeThrough, count, putProperty,
        removeProperty, properties;
    int failure = SQLITE_OK;
    std::string error;

    Statement Prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        const int rc =
            sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
        return Statement(s);
    }
    // Keeps the first error, so that a failing rollback cannot hide why the insert before it
    // failed. Commit and RemoveThrough set failure back to SQLITE_OK before they start.
    void Fail(int rc) {
        if (failure != SQLITE_OK) return;
        failure = rc;
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    }
    bool Exec(const char* sql) {
        const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
        return rc == SQLITE_OK;
    }
    // One step of a statement that returns no rows; reset afterwards.
    bool Run(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) Fail(rc);
        return rc == SQLITE_DONE;
    }

    static std::unique_ptr<File> Open(const std::string& path) {
        auto f = std::make_unique<File>();
        f->path = path;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(
            path.empty() ? ":memory:" : path.c_str(), &raw,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // A failed open can still hand back a handle that needs closing, so db takes it before rc
        // is looked at.
        f->db.reset(raw);
        if (rc != SQLITE_OK) {
            f->Fail(rc);
            return f;
        }
        sqlite3_extended_result_codes(raw, 1);
        if (!path.empty() &&
            !(f->Exec("PRAGMA journal_mode=WAL") && f->Exec("PRAGMA synchronous=NORMAL")))
            return f;
        {
            // The block finalises this statement before the schema runs. quick_check answers with
            // the single row "ok" when it finds no damage; other text becomes part of the error.
            Statement check = f->Prepare("PRAGMA quick_check");
            if (!check) return f;
            const int step = sqlite3_step(check.get());
            const auto* verdict =
                reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            if (step != SQLITE_ROW || !verdict || std::string_view(verdict) != "ok") {
                f->Fail(step == SQLITE_ROW ? SQLITE_CORRUPT : step);
                if (verdict) f->error = std::string("integrity check failed: ") + verdict;
                return f;
            }
        }
        if (!f->Exec(kSchema)) return f;
        // Prepared after the schema, because SQLite compiles statements against tables that must
        // already exist.
        f->begin = f->Prepare("BEGIN IMMEDIATE");
        f->commit = f->Prepare("COMMIT");
        f->rollback = f->Prepare("ROLLBACK");
        f->insert = f->Prepare("INSERT INTO events (event) VALUES (?1)");
        f->oldest = f->Prepare("SELECT id, event FROM events ORDER BY id LIMIT ?1");
        f->removeThrough = f->Prepare("DELETE FROM events WHERE id <= ?1");
        f->count = f->Prepare("SELECT COUNT(*) FROM events");
        f->putProperty = f->Prepare("INSERT OR REPLACE INTO user_properties VALUES (?1, ?2)");
        f->removeProperty = f->Prepare("DELETE FROM user_properties WHERE name = ?1");
        f->properties = f->Prepare("SELECT name, value FROM user_properties");
        return f;
    }
};

EventQueue::EventQueue(const std::filesystem::path& file) {
    Open(file);
}

EventQueue::~EventQueue() {
    Commit();
}

// Also false after Open has fallen back to memory, since that File is opened with an empty path.
bool EventQueue::persistent() const {
    return file_ && !file_->path.empty();
}

void EventQueue::Open(const std::filesystem::path& path) {
    const std::string shown = path.string();
    if (!path.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    file_ = File::Open(shown);
    // Busy or locked means another connection holds the file, not that it is damaged, so it stays
    // in place and this run falls through to memory.
    if (file_->failure != SQLITE_OK && !path.empty() && !IsBusy(file_->failure)) {
        const std::string why = file_->error;
        file_.reset();  // closed before it is moved
        std::string error;
        if (auto moved = engine::kv::SetAside(path, error)) {
            engine::log::Error("firebase analytics: the event queue \"" + shown +
                               "\" cannot be read (" + why + "); it was set aside as \"" +
                               moved->string() + "\" and a new queue started");
            file_ = File::Open(shown);
        } else {
            engine::log::Error("firebase analytics: the event queue \"" + shown +
                               "\" cannot be read (" + why + ") nor set aside (" + error + ")");
        }
    }
    if (!file_ || file_->failure != SQLITE_OK) {
        engine::log::Error("firebase analytics: the event queue \"" + shown +
                           "\" cannot be used (" +
                           (file_ ? file_->error : std::string("see above")) +
                           "); events are kept in memory for this run only");
        file_ = File::Open({});
    }
    // Rows left by an earlier run count from the start, so they become due for upload like new
    // ones.
    sqlite3_stmt* count = file_->count.get();
    if (count && sqlite3_step(count) == SQLITE_ROW)
        stored_ = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
    if (count) sqlite3_reset(count);
    LoadProperties();
}

void EventQueue::LoadProperties() {
    sqlite3_stmt* s = file_->properties.get();
    if (!s) return;
    while (sqlite3_step(s) == SQLITE_ROW) {
        properties_[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    }
    sqlite3_reset(s);
}

void EventQueue::Append(std::string event) {
    pending_.push_back(std::move(event));
}

// properties_ changes at once, so userProperties() shows the value before it is on disk. The
// pending map keeps one entry per name, where no value means delete: set and then clear a name
// between two commits, and Commit runs a single DELETE.
void EventQueue::SetUserProperty(const std::string& name, std::optional<std::string> value) {
    if (value)
        properties_[name] = *value;
    else
        properties_.erase(name);
    pendingProperties_[name] = std::move(value);
}

bool EventQueue::Commit() {
    if (pending_.empty() && pendingProperties_.empty()) return true;
    File& f = *file_;
    f.failure = SQLITE_OK;
    // BEGIN IMMEDIATE takes the write lock up front, so a database locked by another writer fails
    // here and not halfway through the inserts.
    bool ok = f.Run(f.begin.get());
    for (std::size_t i = 0; ok && i < pending_.size(); ++i) {
        ok = Bind(f.insert.get(), 1, pending_[i]) == SQLITE_OK && f.Run(f.insert.get());
    }
    for (auto it = pendingProperties_.begin(); ok && it != pendingProperties_.end(); ++it) {
        sqlite3_stmt* s = it->second ? f.putProperty.get() : f.removeProperty.get();
        ok = Bind(s, 1, it->first) == SQLITE_OK &&
             (!it->second || Bind(s, 2, *it->second) == SQLITE_OK) && f.Run(s);
    }
    ok = ok && f.Run(f.commit.get());
    if (!ok) {
        // Some errors make SQLite roll back by itself. Autocommit is off while a transaction is
        // open, so this test avoids a ROLLBACK with nothing to undo.
        if (!sqlite3_get_autocommit(f.db.get())) f.Run(f.rollback.get());
        if (!failing_)
            engine::log::Error("firebase analytics: cannot write the event queue (" + f.error +
                               "); " + std::to_string(pending_.size()) + " events wait in memory");
        failing_ = true;
        return false;
    }
    failing_ = false;
    // Counted and cleared after COMMIT has succeeded; doing it earlier would lose the events of a
    // failed write.
    stored_ += pending_.size();
    pending_.clear();
    pendingProperties_.clear();
    return true;
}

std::vector<EventQueue::Row> EventQueue::Oldest(std::size_t count, std::size_t maxBytes) {
    std::vector<Row> rows;
    sqlite3_stmt* s = file_->oldest.get();
    sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(count));
    std::size_t bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
        // The first row is taken whatever its size, or one huge event would block the queue. With
        // a limit of 524288 and two events of 300000 bytes, the second would make 600000, so it
        // waits for the next batch.
        if (!rows.empty() && bytes + size > maxBytes) break;
        bytes += size;
        rows.push_back(
            {sqlite3_column_int64(s, 0),
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), size)});
    }
    // A break leaves the read open; without the reset it would hold its snapshot and keep the WAL
    // from being fully checkpointed.
    sqlite3_reset(s);
    return rows;
}

bool EventQueue::RemoveThrough(std::int64_t id) {
    File& f = *file_;
    f.failure = SQLITE_OK;
    sqlite3_bind_int64(f.removeThrough.get(), 1, id);
    if (!f.Run(f.removeThrough.get())) {
        engine::log::Error("firebase analytics: cannot remove uploaded events from the queue (" +
                           f.error + "); they may be sent again");
        return false;
    }
    // With 25 rows stored and ids 1 to 20 removed, 5 remain. stored_ is unsigned, so the clamp
    // keeps it from wrapping round below zero.
    const auto removed = static_cast<std::size_t>(sqlite3_changes(f.db.get()));
    stored_ = removed > stored_ ? 0 : stored_ - removed;
    return true;
}

}  // namespace sdk::firebase
