/*
 * Reads and writes whole files in binary mode, so line endings pass through unchanged.
 */
#include "toolkit/localization/TextFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace VornToolKit {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log::Error(path.string() + ": cannot be opened for reading");
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        engine::log::Error(path.string() + ": read failed");
        return std::nullopt;
    }
    return std::move(text).str();
}

bool WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    std::error_code ec;
    // The error code is not checked here: if the folder could not be made, opening the temporary
    // file fails and is reported below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    // The temporary file sits in the target's own folder, as "x.json.tmp" for "x.json", so the
    // rename stays on one file system.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffered bytes, so the check must follow it to notice a late failure
        // such as a full disk.
        out.close();
        if (!out) {
            engine::log::Error(path.string() + ": cannot be written");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        engine::log::Error(path.string() + ": cannot be replaced: " + ec.message());
        // Reuses ec, so the message has to be logged first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace VornToolKit
