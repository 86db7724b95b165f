// vorn-validate [--text-fit] [assets]: loads every scene, template, settings record and text
// resource of an assets folder the way the game reads them and prints every problem; exit code 1
// when there is any. --text-fit also lays out every localized label in every language and
// reports the texts that do not fit.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Validate.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/TextFitCheck.h"

int main(int argc, char** argv) {
    bool textFit = argc > 1 && std::string(argv[1]) == "--text-fit";
    if (textFit) --argc, ++argv;
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: vorn-validate [--text-fit] [assets folder]\n");
        return 2;
    }
    const std::string root = argc == 2 ? argv[1] : "assets";
    engine::log::Quiet quiet;
    engine::World world;
    engine::TextResourceChecks textChecks;
    textChecks["LocalizationFile"] = [](const std::string& path, const std::string& text) {
        VornToolKit::ParseAppTexts(text, path);
    };
    int problems = engine::ValidateAssets(
        root, [](std::string_view line) { std::printf("%.*s\n", static_cast<int>(line.size()), line.data()); },
        textChecks);
    if (textFit)
        for (const auto& overflow : VornToolKit::FindTextOverflows(root)) {
            std::printf("%s\n", VornToolKit::Describe(overflow).c_str());
            ++problems;
        }
    if (problems == 0) {
        std::printf("%s: no problems\n", root.c_str());
        return 0;
    }
    std::printf("%s: %d problem%s\n", root.c_str(), problems, problems == 1 ? "" : "s");
    return 1;
}
