/*
 * Loads the text table, sets the global screen to the requested size, then loads the scene files
 * one after another and walks their objects. Each localized label is measured against every
 * translation in its row, and each one that does not fit becomes a TextOverflow. The screen's
 * former size is put back at the end.
 */
#include "toolkit/localization/TextFitCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/SceneFile.h"
#include "engine/resources/Resources.h"
#include "engine/text/Enum.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/LanguageTag.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace VornToolKit {
namespace {

namespace fs = std::filesystem;

// Visits an object before its children, depth first, so findings follow the hierarchy order.
void Walk(engine::Transform& t, const std::function<void(engine::GameObject&)>& visit) {
    visit(t.gameObject());
    for (std::size_t i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i), visit);
}

// Matches the row's text ID, not its enumID; the first match wins. The pointer is valid only while
// the table lives.
const TranslatedWord* Row(const AllAppTexts& table, std::string_view id) {
    for (const TranslatedWord& w : table.allText)
        if (w.ID == id) return &w;
    return nullptr;
}

}  // namespace

std::vector<TextOverflow> FindTextOverflows(const std::string& assetRoot, TextFitScreen screen) {
    std::vector<TextOverflow> found;
    auto json = engine::Resources::LoadText("LocalizationFile");
    if (!json) return found;
    std::optional<AllAppTexts> table = ParseAppTexts(*json, engine::Resources::ResourcePath("LocalizationFile", ".json"));
    if (!table) return found;
    // Remembered because the screen is shared state. The returns above come before the change, so
    // they have nothing to restore.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const float dpi = engine::Screen::dpi();
    engine::Screen::Set(screen.width, screen.height, screen.dpi);
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a scenes folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(fs::path(assetRoot) / "scenes", ec))
        if (e.path().extension() == ".json" && e.path().filename() != "build.json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the results in the same order between runs.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        engine::Scene scene(file.stem().string(), -1);
        if (!engine::LoadSceneFile(scene, file.string())) continue;
        for (engine::GameObject* root : scene.GetRootGameObjects())
            Walk(root->transform(), [&](engine::GameObject& go) {
                auto* loc = go.GetComponent<UILocalizationComponent>();
                auto* label = go.GetComponent<engine::ui::Text>();
                auto* rect = go.GetComponent<engine::ui::RectTransform>();
                // Leaves the lambda for this object only; Walk still goes on to its children.
                if (!loc || !label || !rect || loc->wordID == WordIDs::IDNONE) return;
                const std::string id = engine::EnumToString(loc->wordID);
                const TranslatedWord* row = Row(*table, id);
                if (!row) return;
                // Must come before Fits, so that the label is measured with its rectangle worked
                // out for the screen set above.
                rect->ApplyFromRoot();
                for (const Translation& t : row->translations)
                    if (!label->Fits(t.word, LanguageTag(t.language)))
                        found.push_back({scene.name(), go.Path(), id, engine::EnumToString(t.language)});
            });
    }
    engine::Screen::Set(width, height, dpi);
    return found;
}

std::string Describe(const TextOverflow& o) {
    return o.scene + ": " + o.objectPath + ": " + o.wordID + " in " + o.language + " does not fit, even at the smallest size";
}

}  // namespace VornToolKit
