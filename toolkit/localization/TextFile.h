#pragma once
// Whole-file UTF-8 text reads and writes for the authoring tools and loaders.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VornToolKit {

// nullopt, with an error naming the file, when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Writes beside the target and renames over it, so a failed write leaves the old file whole.
// Creates missing parent folders. False, with an error naming the file, on failure.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text);

}  // namespace VornToolKit
