/*
 * Checks an assets folder by loading what is in it and counting the errors logged on the way.
 * ValidateAssets listens to the log for the whole run, so the helpers return nothing and simply
 * log or call loaders that do. Scenes are checked first, then each JSON file under Resources
 * according to its content. The run changes shared state: it sets the asset root and can replace
 * the SceneManager's build list.
 */
#include "engine/resources/Validate.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Reader.h"
#include "engine/reflect/SceneFile.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
    std::vector<fs::path> out;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    };
    if (recursive)
        for (auto& e : fs::recursive_directory_iterator(dir, ec)) add(e);
    else
        for (auto& e : fs::directory_iterator(dir, ec)) add(e);
    // Directory order is unspecified; sorting keeps reports in the same order from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

void CheckScenes(const fs::path& dir) {
    SceneManager& manager = SceneManager::Get();
    // The manager's list is examined only after a successful load; otherwise it would still hold
    // the earlier names.
    if (LoadBuildList((dir / "build.json").string()))
        for (const std::string& name : manager.buildList())
            if (!fs::exists(dir / (name + ".json")))
                log::Error((dir / "build.json").string() + ": the scene \"" + name + "\" has no file " + name + ".json");
    for (const fs::path& file : JsonFiles(dir, false)) {
        if (file.filename() == "build.json") continue;
        // Each file gets its own throwaway scene, so nothing carries over to the next one or into
        // the running scenes.
        Scene scratch(file.stem().string(), -1);
        LoadSceneFile(scratch, file.string());
    }
}

// A list is a template; an object naming a record type ("$type", else the file name) is a
// settings record; any other JSON is a text resource, checked for syntax only.
void CheckResource(const fs::path& file, const std::string& name, const TextResourceChecks& textChecks) {
    auto text = reflect::ReadTextFile(file.string());
    if (!text) return;
    // A reader registered under this name takes the whole file, before any attempt to parse it as
    // JSON.
    if (auto check = textChecks.find(name); check != textChecks.end()) {
        check->second(file.string(), *text);
        return;
    }
    auto doc = reflect::ParseJson(*text, file.string());
    if (!doc) return;
    const reflect::json::Node& root = doc->root();
    if (root.type == reflect::json::Type::Array) {
        // The result is ignored: errors reach the count through the log.
        Resources::Load(name);
        return;
    }
    std::string typeName = file.stem().string();
    if (const reflect::json::Node* t = root.Find("$type")) {
        if (t->type != reflect::json::Type::String) {
            log::Error(file.string() + " at /$type: expected a record type name");
            return;
        }
        typeName = std::string(t->string());
        // Looked up here as well as below so that a wrong $type is reported at its position in the
        // file, while a file without one gets the broader message.
        const reflect::TypeInfo* type = reflect::Registry::Find(typeName);
        if (!type || !type->isRecord()) {
            log::Error(file.string() + " at /$type: unknown record type \"" + typeName + "\"");
            return;
        }
    }
    const reflect::TypeInfo* type = reflect::Registry::Find(typeName);
    if (!type || !type->isRecord()) {
        log::Error(file.string() + ": \"" + typeName + "\" is neither a registered settings record type nor a text resource with a reader");
        return;
    }
    Resources::LoadRecord(name, type->type());
}

}  // namespace

int ValidateAssets(const std::string& assetRoot, const std::function<void(std::string_view)>& report,
                   const TextResourceChecks& textChecks) {
    int problems = 0;
    // The sink refers to locals of this function, so it must be removed before returning. Messages
    // below error level are not counted.
    log::SinkId sink = log::AddSink([&](log::Level level, std::string_view text) {
        if (level != log::Level::Error) return;
        ++problems;
        report(text);
    });
    const fs::path root(assetRoot);
    if (!fs::is_directory(root)) {
        log::Error(assetRoot + ": no such assets folder");
    } else {
        // Comes before any load: it points names at this folder and empties the cache, so files
        // loaded earlier are read and reported again.
        Resources::SetAssetRoot(assetRoot);
        CheckScenes(root / "scenes");
        const fs::path resources = root / "Resources";
        for (const fs::path& file : JsonFiles(resources, true)) {
            // Turns the path back into a name the loaders accept: Popups/Hint.json under Resources
            // becomes "Popups/Hint", with forward slashes on every platform.
            std::string name = fs::relative(file, resources).replace_extension().generic_string();
            CheckResource(file, name, textChecks);
        }
        // Drops what the check loaded; the asset root stays set to the checked folder.
        Resources::UnloadAll();
    }
    log::RemoveSink(sink);
    return problems;
}

}  // namespace engine
