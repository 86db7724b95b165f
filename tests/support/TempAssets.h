#pragma once
// A throw-away asset folder for one test: the resource loader reads from it until the object
// goes (then from "assets" again).
#include <string>

#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace vorn::testing {

class TempAssets {
  public:
    explicit TempAssets(const std::string& tag) : folder_(tag) {
        engine::Resources::SetAssetRoot(folder_.path().string());
    }
    ~TempAssets() { engine::Resources::SetAssetRoot("assets"); }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes Resources/<name>.json and drops cached loads.
    void Write(const std::string& name, const std::string& json) {
        folder_.Write("Resources/" + name + ".json", json);
        engine::Resources::UnloadAll();
    }
    const TempFolder& folder() const { return folder_; }

  private:
    TempFolder folder_;
};

}  // namespace vorn::testing
