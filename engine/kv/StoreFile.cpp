/*
 * Keeps the slots table in SQLite: opening checks the database and prepares the write statements
 * once, loading hands each valid row to a callback, and changes go through one transaction at a
 * time. failed_ and error_ tie the steps together: the first failing step records its message,
 * later writes then do nothing, and Finish commits or rolls back. The write methods return
 * nothing, so callers learn the outcome from Finish. The connection is opened without SQLite's own
 * mutex, so two threads must not use one object at once.
 */
#include "engine/kv/StoreFile.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

#include "engine/core/Log.h"

namespace engine::kv {
namespace {

// A valid row fills exactly one value column and leaves the other NULL. SQLite column types are
// only affinities, so Load still checks what each row holds.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS slots ("
    " key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID";

// Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff gives 5, SQLITE_BUSY.
bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}
// SQLite binds a null pointer as NULL, so an empty view must still point somewhere.
const char* Chars(std::string_view text) {
    return text.data() ? text.data() : "";
}

}  // namespace

// Unlike sqlite3_close, the v2 call does not refuse while statements are left; it closes once the
// last one is finalized.
void DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

StoreFile::Opened StoreFile::Open(const std::filesystem::path& path) {
    std::unique_ptr<StoreFile> file(new StoreFile());
    file->path_ = path.string();
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file->path_.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Owned before the result is tested, because SQLite usually hands out a handle even when
    // opening fails, and it must still be closed.
    file->db_.reset(raw);
    auto failure = [&](int code, std::string error) {
        return Opened{nullptr, IsBusy(code) ? Failure::InUse : Failure::Unreadable,
                      std::move(error)};
    };
    if (opened != SQLITE_OK) {
        return failure(opened, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
    }
    sqlite3_extended_result_codes(raw, 1);
    // With WAL, NORMAL syncs only at checkpoints: a commit survives a killed process, and only
    // a power cut could take back the last ones.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc, sqlite3_errmsg(raw));
    }
    {
        // Only the first row is read. The enclosing scope finalizes the check and so ends its read
        // before the schema is written.
        Statement check = file->Prepare("PRAGMA quick_check");
        const int rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(raw);
        if (rc != SQLITE_ROW) return failure(rc, sqlite3_errmsg(raw));
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            return failure(SQLITE_CORRUPT,
                           std::string("integrity check failed: ") + (verdict ? verdict : "?"));
        }
    }
    if (const int rc = sqlite3_exec(raw, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return failure(rc, sqlite3_errmsg(raw));
    }
    // IMMEDIATE takes the write lock at once, so another writer makes Begin fail instead of a
    // write halfway through.
    file->begin_ = file->Prepare("BEGIN IMMEDIATE");
    file->commit_ = file->Prepare("COMMIT");
    file->rollback_ = file->Prepare("ROLLBACK");
    // Replacing the whole row clears the other column: a slot that held a text and now gets 5
    // becomes (key, 5, NULL).
    file->putInt_ = file->Prepare("INSERT OR REPLACE INTO slots VALUES (?1, ?2, NULL)");
    file->putText_ = file->Prepare("INSERT OR REPLACE INTO slots VALUES (?1, NULL, ?2)");
    file->remove_ = file->Prepare("DELETE FROM slots WHERE key = ?1");
    file->removeAll_ = file->Prepare("DELETE FROM slots");
    if (file->failed_) return failure(sqlite3_errcode(raw), file->error_);
    return Opened{std::move(file), Failure::None, {}};
}

Statement StoreFile::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        Fail();
    }
    return Statement(statement);
}

// Keeps the first message, since later ones may be mere consequences. Call it right after the
// failing SQLite call, before another one on this connection replaces the message.
void StoreFile::Fail() {
    if (!failed_) error_ = sqlite3_errmsg(db_.get());
    failed_ = true;
}

bool StoreFile::Load(const std::function<void(std::string_view, int)>& onInt,
                     const std::function<void(std::string_view, std::string_view)>& onText) {
    failed_ = false;
    Statement select = Prepare("SELECT key, int_value, text_value FROM slots");
    if (!select) return false;
    sqlite3_stmt* s = select.get();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::string_view key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        // Types are read before the values, because reading a column as another type may convert
        // it and change the type reported.
        const int intType = sqlite3_column_type(s, 1);
        const int textType = sqlite3_column_type(s, 2);
        if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
            const sqlite3_int64 value = sqlite3_column_int64(s, 1);
            // A value such as 3000000000 does not fit an int and falls through to the warning
            // instead of being cut down.
            if (value >= INT_MIN && value <= INT_MAX) {
                onInt(key, static_cast<int>(value));
                continue;
            }
        } else if (intType == SQLITE_NULL && textType == SQLITE_TEXT) {
            onText(key, {reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, 2))});
            continue;
        }
        log::Warning("Key-value store \"" + path_ + "\": slot \"" + std::string(key) +
                     "\" holds neither a 32-bit integer nor a text; reading it as absent");
    }
    // Ending on anything but SQLITE_DONE is an error, yet the rows before it have already reached
    // the callbacks.
    if (rc != SQLITE_DONE) Fail();
    return !failed_;
}

// SQLITE_STATIC makes no copy, so the key must stay alive until the statement has run; the write
// methods run it before they return.
void StoreFile::BindKey(sqlite3_stmt* statement, std::string_view key) {
    if (sqlite3_bind_text(statement, 1, Chars(key), Length(key), SQLITE_STATIC) != SQLITE_OK)
        Fail();
}

// The reset happens even after a failure or a skipped step, so that the statement can be bound and
// run again.
void StoreFile::Run(sqlite3_stmt* statement) {
    if (!failed_ && sqlite3_step(statement) != SQLITE_DONE) Fail();
    sqlite3_reset(statement);
}

void StoreFile::Begin() {
    failed_ = false;
    error_.clear();
    Run(begin_.get());
}

void StoreFile::PutInt(std::string_view key, int value) {
    if (failed_) return;
    BindKey(putInt_.get(), key);
    sqlite3_bind_int(putInt_.get(), 2, value);
    Run(putInt_.get());
}

void StoreFile::PutText(std::string_view key, std::string_view value) {
    if (failed_) return;
    BindKey(putText_.get(), key);
    if (sqlite3_bind_text(putText_.get(), 2, Chars(value), Length(value), SQLITE_STATIC) !=
        SQLITE_OK) {
        Fail();
    }
    Run(putText_.get());
}

void StoreFile::Remove(std::string_view key) {
    if (failed_) return;
    BindKey(remove_.get(), key);
    Run(remove_.get());
}

void StoreFile::RemoveAll() {
    Run(removeAll_.get());
}

bool StoreFile::Finish() {
    Run(commit_.get());
    // Autocommit is off only inside a transaction. It is already on when BEGIN failed or when
    // SQLite rolled back by itself, and then there is nothing to undo.
    if (failed_ && !sqlite3_get_autocommit(db_.get())) {
        // Stepped directly, because Run skips its statement once failed_ is set.
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    return !failed_;
}

}  // namespace engine::kv
