#pragma once
// Moves an unreadable store file out of the way without losing it.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::kv {

// Renames the file to the first free "<name>.corrupt-<n>" (its write-ahead log goes along, its
// shared-memory index is dropped) and returns the new path; nothing, with error set, on failure.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              std::string& error);

}  // namespace engine::kv
