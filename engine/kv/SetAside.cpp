/*
 * Renames an unreadable store file and its SQLite write-ahead log to the first free ".corrupt-<n>"
 * name, so a new store can start at the old path. Returns the new path, or nullopt with the reason
 * in error.
 */
#include "engine/kv/SetAside.h"

#include <system_error>

namespace engine::kv {
namespace {

constexpr int kMaxCopies = 1000;

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              std::string& error) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const fs::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
        std::error_code ec;
        // Both names must be free so the pair keeps one number: if "a.corrupt-1" exists, the files
        // become "a.corrupt-2" and "a.corrupt-2-wal".
        if (fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec)) continue;
        // The log first: left behind, it would be replayed into the fresh file.
        const fs::path wal = WithSuffix(file, "-wal");
        if (fs::exists(wal, ec)) {
            fs::rename(wal, WithSuffix(target, "-wal"), ec);
            if (ec) {
                error = "cannot move \"" + wal.string() + "\": " + ec.message();
                return std::nullopt;
            }
        }
        fs::rename(file, target, ec);
        if (ec) {
            error = "cannot move it: " + ec.message();
            return std::nullopt;
        }
        // SQLite rebuilds this index of the log when needed, so it is deleted, not kept, and a
        // failure here is ignored.
        fs::remove(WithSuffix(file, "-shm"), ec);
        return target;
    }
    error = "every name up to \".corrupt-" + std::to_string(kMaxCopies) + "\" is taken";
    return std::nullopt;
}

}  // namespace engine::kv
