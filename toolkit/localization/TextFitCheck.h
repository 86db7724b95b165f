#pragma once
// Finds localized labels whose text does not fit their rectangle: every scene's labels (a text
// with a UILocalizationComponent beside it) are laid out in every language at the label's size
// and box, at best fit's smallest size when best fit is on. Used by vorn-validate --text-fit and
// by tests of screens and levels.
#include <string>
#include <vector>

namespace VornToolKit {

struct TextOverflow {
    std::string scene, objectPath, wordID, language;
};

struct TextFitScreen {
    int width = 1080, height = 2400;  // the phone profile
    float dpi = 480;
};

// Reads <assetRoot>/scenes/*.json and the text table (the LocalizationFile resource of the
// current resource root); files that cannot be read are logged and skipped. A World must exist.
std::vector<TextOverflow> FindTextOverflows(const std::string& assetRoot, TextFitScreen screen = {});

// "Boot: Canvas/Title: Title_Text in German does not fit"
std::string Describe(const TextOverflow& overflow);

}  // namespace VornToolKit
