#pragma once
// Authoring conversion between the text table and its spreadsheet form. Columns: ID, EnumID,
// then one per language in ascending number. Fields are never quoted: a comma inside a text is
// written "{comma}" (or "/," by hand) and a line break "{newLine}".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/localization/AppTexts.h"

namespace VornToolKit {

class CSVLoader {
public:
    // nullopt when the file cannot be read; bad columns and rows are reported and left out.
    static std::optional<AllAppTexts> LoadCSV(const std::filesystem::path& path);
    // `source` names the text in error messages.
    static AllAppTexts ParseCSV(std::string_view text, std::string_view source);

    static std::string ConvertToCSV(const AllAppTexts& table);
    static bool SaveCSV(const AllAppTexts& table, const std::filesystem::path& path);

    // Normalises the table and writes it as <assetRoot>/Resources/LocalizationFile.json.
    static bool SaveJson(AllAppTexts table, const std::filesystem::path& assetRoot);
    // Normalises the table and writes it to `file`.
    static bool SaveJsonFile(AllAppTexts table, const std::filesystem::path& file);
    // nullopt when the file cannot be read or is no table.
    static std::optional<AllAppTexts> LoadJson(const std::filesystem::path& file);
};

}  // namespace VornToolKit
