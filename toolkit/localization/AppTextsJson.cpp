/*
 * Turns the text table into compact JSON and reads it back. Reading is event driven: the parser
 * calls the reader for each key, value and bracket, and a stack of frames tells the reader what
 * the current value belongs to. Values collect in one pending entry and one pending row, which
 * move into the table when their object closes, unless they were marked bad. Errors within a row
 * cost only that row or entry, while broken JSON or a wrong outer shape fails the whole parse.
 */
#include "toolkit/localization/AppTextsJson.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace VornToolKit {
namespace {

using Json = nlohmann::json;

// Streams the table straight into records (several times faster than building a document
// first). A row or entry with a value of the wrong kind is dropped and the parse goes on.
class TableReader final : public nlohmann::json_sax<Json> {
public:
    // Only a view is kept, so the source name must outlive the reader.
    explicit TableReader(std::string_view source) : source_(source) {}

    // Call once, after the parse, since the table is moved out. A failed parse has already logged
    // its error; a root object that simply lacks "allText" is noticed only here.
    std::optional<AllAppTexts> Result() {
        if (failed_) return std::nullopt;
        if (!sawAllText_) {
            Fail("/allText", "expected an object with an \"allText\" array");
            return std::nullopt;
        }
        return std::move(table_);
    }

    // Kinds that no field accepts arrive as Other: a known field rejects them, while an unknown
    // key ignores them.
    bool null() override { return Scalar(Kind::Other, 0); }
    bool boolean(bool) override { return Scalar(Kind::Other, 0); }
    bool number_integer(number_integer_t v) override { return Scalar(Kind::Integer, v); }
    // The parser reports non-negative integers here. Values above the signed 64-bit maximum become
    // Other, because a plain cast could wrap them into range: 18446744073709551615 would turn into
    // -1 and pass the 32-bit check.
    bool number_unsigned(number_unsigned_t v) override {
        return v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())
                   ? Scalar(Kind::Other, 0)
                   : Scalar(Kind::Integer, static_cast<std::int64_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(Kind::Other, 0); }
    bool binary(binary_t&) override { return Scalar(Kind::Other, 0); }
    bool string(string_t& value) override {
        // Points at the parser's own string, which is good only during this call; Scalar moves the
        // text out if a field wants it.
        text_ = &value;
        return Scalar(Kind::String, 0);
    }
    bool key(string_t& name) override {
        // Holds the latest key at any depth. Nested objects overwrite it, which does no harm
        // because each value in an object comes right after its own key.
        key_ = std::move(name);
        return true;
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        engine::log::Error(std::string(source_) + ": not valid JSON: " + e.what());
        // Rows read so far are given up too, since Result returns nullopt once this is set.
        failed_ = true;
        return false;
    }

private:
    // One frame is pushed for each open object or array. Skip marks a container whose contents are
    // ignored.
    enum class Frame { Root, AllText, Row, Translations, Entry, Skip };
    enum class Kind { Integer, String, Other };

    void Fail(const std::string& pointer, std::string_view what) {
        engine::log::Error(std::string(source_) + ": " + pointer + ": " + std::string(what));
    }
    std::string RowPointer() const {
        // Kept plus dropped rows give the index in the source array: with 3 rows kept and 1
        // dropped, the current row is /allText/4. Each dropped row must therefore be counted
        // exactly once.
        return "/allText/" + std::to_string(table_.allText.size() + rowsDropped_);
    }
    std::string EntryPointer() const {
        return RowPointer() + "/translations/" + std::to_string(entryIndex_);
    }

    // A wrong value drops the innermost row or entry it belongs to; one error per dropped item.
    void DropRow(const std::string& pointer, std::string_view what) {
        if (!rowBad_) Fail(pointer, what);
        rowBad_ = true;
    }
    void DropEntry(const std::string& pointer, std::string_view what) {
        // Stays quiet when the row is already bad, as the entry is lost with it anyway.
        if (!rowBad_ && !entryBad_) Fail(pointer, what);
        entryBad_ = true;
    }

    // Leaves out untouched on failure, so the caller's field keeps its earlier value.
    static bool ToInt32(Kind kind, std::int64_t v, std::int32_t& out) {
        if (kind != Kind::Integer || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }

    // Handles a value that is neither object nor array, according to the frame it sits in.
    // Returning false stops the parser, which happens only when the outer shape is wrong; bad
    // fields are recorded and parsing goes on.
    bool Scalar(Kind kind, std::int64_t number) {
        if (stack_.empty()) return RootIsNoObject();
        switch (stack_.back()) {
            case Frame::Root:
                if (key_ == "allText") return RootIsNoObject();
                break;
            case Frame::AllText:
                // A bare value in the row array has no closing event, so it is counted as dropped
                // at once.
                Fail(RowPointer(), "expected an object");
                ++rowsDropped_;
                break;
            case Frame::Row:
                if (key_ == "ID") {
                    if (kind == Kind::String)
                        row_.ID = std::move(*text_);
                    else
                        DropRow(RowPointer() + "/ID", "expected a string");
                } else if (key_ == "enumID") {
                    if (ToInt32(kind, number, row_.enumID))
                        hasEnumID_ = true;
                    else
                        DropRow(RowPointer() + "/enumID", "expected a 32-bit integer");
                } else if (key_ == "translations") {
                    DropRow(RowPointer() + "/translations", "expected an array");
                }
                break;
            case Frame::Translations:
                // The index advances even for a rejected item, so later error pointers still match
                // the source.
                if (!rowBad_) Fail(EntryPointer(), "expected an object");
                ++entryIndex_;
                break;
            case Frame::Entry:
                if (key_ == "language") {
                    std::int32_t language = 0;
                    if (ToInt32(kind, number, language)) {
                        // Any 32-bit number is accepted here; Normalise later removes the ones
                        // that are no supported language.
                        entry_.language = static_cast<SupportedLanguages>(language);
                        hasLanguage_ = true;
                    } else {
                        DropEntry(EntryPointer() + "/language", "expected a 32-bit integer");
                    }
                } else if (key_ == "word") {
                    if (kind == Kind::String)
                        entry_.word = std::move(*text_);
                    else
                        DropEntry(EntryPointer() + "/word", "expected a string");
                }
                break;
            case Frame::Skip:
                break;
        }
        return true;
    }

    bool Open(bool object) {
        // Unknown or misplaced containers stay Skip, and anything opened inside them is Skip as
        // well, so their keys never reach a row or entry.
        Frame next = Frame::Skip;
        if (stack_.empty()) {
            if (!object) return RootIsNoObject();
            next = Frame::Root;
        } else {
            switch (stack_.back()) {
                case Frame::Root:
                    if (key_ == "allText") {
                        if (object) return RootIsNoObject();
                        // Set when the array opens, so an empty "allText" array counts as a valid,
                        // empty table.
                        sawAllText_ = true;
                        next = Frame::AllText;
                    }
                    break;
                case Frame::AllText:
                    if (object) {
                        // The pending row and its flags are reused, so they must be reset here or
                        // the previous row's data and errors would leak into this one.
                        row_ = {};
                        rowBad_ = hasEnumID_ = false;
                        entryIndex_ = 0;
                        next = Frame::Row;
                    } else {
                        Fail(RowPointer(), "expected an object");
                        // Counted now because the array is pushed as Skip, and Close counts only
                        // Row frames.
                        ++rowsDropped_;
                    }
                    break;
                case Frame::Row:
                    if (key_ == "translations" && !object)
                        next = Frame::Translations;
                    else if (key_ == "ID" || key_ == "enumID" || key_ == "translations")
                        DropRow(RowPointer() + "/" + key_, "wrong kind of value");
                    break;
                case Frame::Translations:
                    if (object) {
                        entry_ = {};
                        entryBad_ = hasLanguage_ = false;
                        next = Frame::Entry;
                    } else {
                        if (!rowBad_) Fail(EntryPointer(), "expected an object");
                        ++entryIndex_;
                    }
                    break;
                case Frame::Entry:
                    if (key_ == "language" || key_ == "word")
                        DropEntry(EntryPointer() + "/" + key_, "wrong kind of value");
                    break;
                case Frame::Skip:
                    break;
            }
        }
        // Pushed even after a reported error, because the matching end event pops one frame
        // regardless.
        stack_.push_back(next);
        return true;
    }

    // Pops the frame and finishes what it held. Only entries and rows need work; the other frames
    // just end.
    bool Close() {
        const Frame frame = stack_.back();
        stack_.pop_back();
        if (frame == Frame::Entry) {
            // Must run before the index moves on, so that the pointer names this entry. A language
            // of the wrong kind also leaves the flag unset, but the entry is already bad then and
            // no second error appears.
            if (!hasLanguage_) DropEntry(EntryPointer(), "missing \"language\"");
            if (!entryBad_ && !rowBad_) row_.translations.push_back(std::move(entry_));
            ++entryIndex_;
        } else if (frame == Frame::Row) {
            // Only "enumID" is required. A row without "ID" is kept with an empty name, and one
            // without "translations" has no entries.
            if (!hasEnumID_) DropRow(RowPointer(), "missing \"enumID\"");
            if (rowBad_)
                ++rowsDropped_;
            else
                table_.allText.push_back(std::move(row_));
        }
        return true;
    }

    bool RootIsNoObject() {
        Fail("/allText", "expected an object with an \"allText\" array");
        // Marks the failure so that Result does not log the same error a second time.
        failed_ = true;
        return false;
    }

    std::string_view source_;
    std::vector<Frame> stack_;
    std::string key_;
    // Set just before a Kind::String call to Scalar and read only for that kind.
    string_t* text_ = nullptr;
    AllAppTexts table_;
    TranslatedWord row_;
    Translation entry_;
    // Both counters serve the error pointers: rowsDropped_ runs over the whole table, entryIndex_
    // restarts with each row.
    std::size_t rowsDropped_ = 0, entryIndex_ = 0;
    bool rowBad_ = false, hasEnumID_ = false, entryBad_ = false, hasLanguage_ = false;
    bool sawAllText_ = false, failed_ = false;
};

}  // namespace

// Writes rows and entries as they stand, without sorting or filling gaps; callers wanting the full
// language set run Normalise first. The ordered JSON type keeps keys in insertion order, where the
// default one would sort them.
std::string ToJson(const AllAppTexts& table) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const TranslatedWord& row : table.allText) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (const Translation& t : row.translations)
            entries.push_back(
                {{"language", static_cast<std::int32_t>(t.language)}, {"word", t.word}});
        rows.push_back(
            {{"ID", row.ID}, {"enumID", row.enumID}, {"translations", std::move(entries)}});
    }
    nlohmann::ordered_json root;
    root["allText"] = std::move(rows);
    // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole save.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AllAppTexts> ParseAppTexts(std::string_view text, std::string_view source) {
    TableReader reader(source);
    // The returned flag can be ignored, as the reader records each failure itself. Empty text or
    // text after the closing brace is a parse error and ends in nullopt.
    Json::sax_parse(text.begin(), text.end(), &reader);
    return reader.Result();
}

}  // namespace VornToolKit
