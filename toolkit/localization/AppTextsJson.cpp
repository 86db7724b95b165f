#include "toolkit/localization/AppTextsJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace VornToolKit {
namespace {

using nlohmann::json;

class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    void Fail(const std::string& pointer, std::string_view what) const {
        engine::log::Error(std::string(source_) + ": " + pointer + ": " + std::string(what));
    }

    // A present key of the wrong kind is an error; a missing optional key keeps the default.
    bool ReadInt(const json& object, const char* key, const std::string& at, std::int32_t& out, bool required) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(at, std::string("missing \"") + key + "\"");
            return !required;
        }
        if (!it->is_number_integer() || *it < std::numeric_limits<std::int32_t>::min() ||
            *it > std::numeric_limits<std::int32_t>::max()) {
            Fail(at + "/" + key, "expected a 32-bit integer");
            return false;
        }
        out = it->get<std::int32_t>();
        return true;
    }

    bool ReadString(const json& object, const char* key, const std::string& at, std::string& out) const {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_string()) {
            Fail(at + "/" + key, "expected a string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    std::optional<Translation> ReadTranslation(const json& j, const std::string& at) const {
        if (!j.is_object()) {
            Fail(at, "expected an object");
            return std::nullopt;
        }
        std::int32_t language = 0;
        Translation t;
        if (!ReadInt(j, "language", at, language, true) || !ReadString(j, "word", at, t.word)) return std::nullopt;
        t.language = static_cast<SupportedLanguages>(language);
        return t;
    }

    std::optional<TranslatedWord> ReadRow(const json& j, const std::string& at) const {
        if (!j.is_object()) {
            Fail(at, "expected an object");
            return std::nullopt;
        }
        TranslatedWord row;
        if (!ReadString(j, "ID", at, row.ID) || !ReadInt(j, "enumID", at, row.enumID, true)) return std::nullopt;
        auto list = j.find("translations");
        if (list == j.end()) return row;
        if (!list->is_array()) {
            Fail(at + "/translations", "expected an array");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < list->size(); ++i)
            if (auto t = ReadTranslation((*list)[i], at + "/translations/" + std::to_string(i)))
                row.translations.push_back(std::move(*t));
        return row;
    }

private:
    std::string_view source_;
};

}  // namespace

std::string ToJson(const AllAppTexts& table) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const TranslatedWord& row : table.allText) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const Translation& t : row.translations)
            entries.push_back({{"language", static_cast<std::int32_t>(t.language)}, {"word", t.word}});
        rows.push_back({{"ID", row.ID}, {"enumID", row.enumID}, {"translations", std::move(entries)}});
    }
    nlohmann::ordered_json root;
    root["allText"] = std::move(rows);
    // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole save.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AllAppTexts> ParseAppTexts(std::string_view text, std::string_view source) {
    const Reader reader(source);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        engine::log::Error(std::string(source) + ": not valid JSON: " + e.what());
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("allText") || !root["allText"].is_array()) {
        reader.Fail("/allText", "expected an object with an \"allText\" array");
        return std::nullopt;
    }
    AllAppTexts table;
    const json& rows = root["allText"];
    table.allText.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto row = reader.ReadRow(rows[i], "/allText/" + std::to_string(i))) table.allText.push_back(std::move(*row));
    return table;
}

}  // namespace VornToolKit
