/*
 * Converts the text table between comma-separated text for editing and the JSON resource. Reading
 * splits the text into lines, lets the header decide which language each column holds, then checks
 * each row and unescapes its cells. Writing runs the other way, with one column per supported
 * language. JSON saves normalise the table first, whereas the CSV paths take the rows as they are.
 */
#include "toolkit/localization/CSVLoader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Parse.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/TextFile.h"

namespace VornToolKit {
namespace {

// Keeps empty parts and returns at least one: "a,,b" gives three parts and empty text gives one
// empty part, so lines[0] and fields[0] below exist. The parts are views into the given text,
// which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Continues after the inserted text, so a replacement is never scanned again.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

std::string EscapeField(std::string_view word) {
    // For a text of nothing but white space the search gives npos, and npos + 1 wraps to 0, which
    // yields an empty field.
    std::string text(word.substr(0, word.find_last_not_of(" \t\r\n\v\f") + 1));
    ReplaceAll(text, "\r", " ");
    ReplaceAll(text, "\n", "{newLine}");
    ReplaceAll(text, ",", "{comma}");
    return text;
}

std::string UnescapeField(std::string_view field) {
    std::string text(field);
    ReplaceAll(text, "{newLine}", "\n");
    ReplaceAll(text, "{comma}", ",");
    return text;
}

// Overwrites an existing entry, so when the header names a language twice the later column wins.
void SetText(TranslatedWord& row, SupportedLanguages language, std::string text) {
    for (Translation& t : row.translations)
        if (t.language == language) {
            t.word = std::move(text);
            return;
        }
    row.translations.push_back({language, std::move(text)});
}

// A rejected header column keeps its place here, so the cells to its right still match their
// languages.
struct Column {
    SupportedLanguages language{};
    bool skipped = false;
};

}  // namespace

AllAppTexts CSVLoader::ParseCSV(std::string_view text, std::string_view source) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    auto where = [&](std::size_t line) {
        return std::string(source) + ":" + std::to_string(line + 1) + ": ";
    };

    std::vector<Column> columns;
    const std::vector<std::string_view> header = Split(lines[0], ',');
    // The first two columns are ID and EnumID; their header names are not checked.
    for (std::size_t i = 2; i < header.size(); ++i) {
        auto language = engine::EnumTryParse<SupportedLanguages>(header[i], true);
        if (language && IsSupportedLanguage(static_cast<std::int32_t>(*language))) {
            columns.push_back({*language, false});
        } else {
            engine::log::Error(where(0) + std::string(header[i]) +
                               " is not a supported language. Check the spelling or add it inside "
                               "Settings Window");
            columns.push_back({SupportedLanguages{}, true});
        }
    }

    AllAppTexts table;
    // The first empty line ends the table, and rows below it are not read.
    for (std::size_t n = 1; n < lines.size() && !lines[n].empty(); ++n) {
        std::string line(lines[n]);
        // Must come before the split, or the comma in "Hello/, my name" would start a new field.
        // UnescapeField turns the mark back into a comma afterwards.
        ReplaceAll(line, "/,", "{comma}");
        const std::vector<std::string_view> fields = Split(line, ',');
        // A row without an ID is skipped without a message.
        if (fields[0].empty()) continue;

        TranslatedWord row;
        row.ID = std::string(fields[0]);
        // The count must match exactly: with three language columns a row needs 5 fields, and
        // fewer or more drop it. This also keeps the fields[c + 2] access below in range.
        if (fields.size() != columns.size() + 2) {
            engine::log::Error(where(n) + row.ID +
                               " Has more translated words than languages if you are using ',' in "
                               "that line please replace it with '/,' or '{comma}' Ex: \"Hello, my "
                               "name is...\" should be: \"Hello/, my name is...\"");
            continue;
        }
        if (auto id = engine::text::TryParseInt(fields[1]); id && *id >= 0) {
            row.enumID = *id;
        } else {
            // Unlike a wrong field count, a bad number keeps the row, with enumID left at its
            // default of 0.
            engine::log::Error(where(n) + row.ID + " has EnumID \"" + std::string(fields[1]) +
                               "\", which is no number of 0 or more; it is read as 0");
        }
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!columns[c].skipped)
                SetText(row, columns[c].language, UnescapeField(fields[c + 2]));
        table.allText.push_back(std::move(row));
    }
    return table;
}

std::optional<AllAppTexts> CSVLoader::LoadCSV(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) return std::nullopt;
    // Once the file is read the result has a value, even if every row was rejected.
    return ParseCSV(*text, path.string());
}

std::string CSVLoader::ConvertToCSV(const AllAppTexts& table) {
    std::string csv = "ID,EnumID";
    for (SupportedLanguages language : kSupportedLanguages)
        csv.append(",").append(engine::EnumToString(language));
    csv += '\n';
    // One column per header language, so a row whose entries are missing or out of order still
    // lines up with the header.
    for (const TranslatedWord& row : table.allText) {
        csv.append(row.ID).append(",").append(std::to_string(row.enumID));
        for (SupportedLanguages language : kSupportedLanguages) {
            csv += ',';
            // The first entry of a language is written; if there is none, the cell stays empty but
            // its comma is still there.
            for (const Translation& t : row.translations)
                if (t.language == language) {
                    csv += EscapeField(t.word);
                    break;
                }
        }
        csv += '\n';
    }
    return csv;
}

bool CSVLoader::SaveCSV(const AllAppTexts& table, const std::filesystem::path& path) {
    return WriteTextFile(path, ConvertToCSV(table));
}

bool CSVLoader::SaveJson(AllAppTexts table, const std::filesystem::path& assetRoot) {
    return SaveJsonFile(std::move(table), assetRoot / "Resources" / "LocalizationFile.json");
}

// The table is taken by value, so normalising does not change the caller's copy.
bool CSVLoader::SaveJsonFile(AllAppTexts table, const std::filesystem::path& file) {
    Normalise(table);
    return WriteTextFile(file, ToJson(table));
}

std::optional<AllAppTexts> CSVLoader::LoadJson(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text) return std::nullopt;
    return ParseAppTexts(*text, file.string());
}

}  // namespace VornToolKit
