#pragma once
// A scratch folder per test and the log lines a test provoked.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace vorn::testing {

class TempDir {
  public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("vorn-kv-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Lines of one level written since the last ClearRecent().
inline std::vector<std::string> Logged(engine::log::Level level) {
    std::vector<std::string> lines;
    for (const auto& e : engine::log::Recent()) {
        if (e.level == level) lines.push_back(e.text);
    }
    return lines;
}

}  // namespace vorn::testing
