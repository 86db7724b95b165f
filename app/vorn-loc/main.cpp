// vorn-loc: converts the text table between its resource form (JSON) and its spreadsheet form
// (CSV), and checks a table against the text ids.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "toolkit/localization/CSVLoader.h"
#include "toolkit/localization/WordIDs.h"

using namespace VornToolKit;

namespace {

constexpr const char* kUsage =
    "usage: vorn-loc <command> [options] <arguments>\n"
    "\n"
    "commands:\n"
    "  to-csv <in.json> <out.csv>   write the table as a spreadsheet: ID,EnumID, then one column "
    "per\n"
    "                               language in ascending number; commas become {comma} and line\n"
    "                               breaks {newLine}\n"
    "  to-json <in.csv> <out.json>  write the table resource: every row gets one entry per "
    "language,\n"
    "                               sorted by language number, as compact UTF-8 JSON\n"
    "  check <table.json|table.csv> report text ids without a row, repeated ids (the first row "
    "wins),\n"
    "                               rows whose ID does not name their EnumID, and empty texts per\n"
    "                               language\n"
    "\n"
    "options:\n"
    "  --force    write even when the input had bad rows or columns (they are left out)\n"
    "  -h, --help show this text\n"
    "\n"
    "Example: vorn-loc to-json assets/Localization/LocalizationFile.csv "
    "assets/Resources/LocalizationFile.json\n"
    "Exit status: 0 done, 1 input or output failed or check found problems, 2 usage error.\n";

// Counts the errors written while loading, so a conversion does not silently drop rows.
class ErrorCounter {
public:
    // The sink captures this, so the object must keep its address, hence the deleted copies.
    // Members are initialized in declaration order, so count is already 0 when the sink is
    // registered.
    ErrorCounter()
        : sink_(engine::log::AddSink([this](engine::log::Level level, std::string_view) {
              count += level == engine::log::Level::Error;
          })) {}
    // Without this the log would go on calling a sink that writes into a destroyed counter.
    ~ErrorCounter() { engine::log::RemoveSink(sink_); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    int count = 0;

private:
    engine::log::SinkId sink_;
};

// Only the exact extension .csv selects the spreadsheet reader; .CSV or no extension is read as
// JSON.
std::optional<AllAppTexts> Load(const std::filesystem::path& path) {
    if (path.extension() == ".csv") return CSVLoader::LoadCSV(path);
    return CSVLoader::LoadJson(path);
}

// The command fixes both formats, whatever the file names say. The counter must exist before the
// load, since it only hears errors logged while it is registered.
int Convert(std::string_view command, const std::filesystem::path& in,
            const std::filesystem::path& out, bool force) {
    ErrorCounter errors;
    auto table = command == "to-csv" ? CSVLoader::LoadJson(in) : CSVLoader::LoadCSV(in);
    if (!table) return 1;
    // Force accepts a table with rows left out, but cannot help when the load returned no table at
    // all, which ended above.
    if (errors.count > 0 && !force) {
        std::fprintf(
            stderr,
            "vorn-loc: %s has %d error(s); nothing written (use --force to write the rest)\n",
            in.string().c_str(), errors.count);
        return 1;
    }
    const bool ok = command == "to-csv" ? CSVLoader::SaveCSV(*table, out)
                                        : CSVLoader::SaveJsonFile(*table, out);
    if (ok) std::printf("%s: %zu rows\n", out.string().c_str(), table->allText.size());
    return ok ? 0 : 1;
}

// The problem total starts with the errors logged by the loader; mismatched rows and ids without
// exactly one row are added to it.
int Check(const std::filesystem::path& path) {
    ErrorCounter errors;
    auto table = Load(path);
    if (!table) return 1;
    int problems = errors.count;
    std::vector<int> rows(kWordIDsCount, 0);
    for (const TranslatedWord& row : table->allText) {
        // Guards the index into rows, as enumID comes from the file and may be any number.
        const bool known = row.enumID >= 0 && row.enumID < kWordIDsCount;
        if (known) ++rows[row.enumID];
        // A number out of range gets a placeholder name, which differs from an ordinary ID, so the
        // comparison below reports the row.
        const std::string name =
            known ? engine::EnumToString(static_cast<WordIDs>(row.enumID)) : "no text id";
        if (name != row.ID) {
            std::printf("row %s has EnumID %d, which is %s\n", row.ID.c_str(), row.enumID,
                        name.c_str());
            ++problems;
        }
    }
    for (const auto& entry : engine::EnumMembers<WordIDs>()) {
        const int n = rows[static_cast<std::size_t>(entry.value)];
        // An id counts as one problem however many rows it has: three rows for the same id add 1,
        // not 2.
        if (n == 1) continue;
        // The name is printed with an explicit length, so it need not end in a null character.
        // With n at 0 the first format does not use the last argument, which printf permits.
        std::printf(n == 0 ? "%.*s has no row\n" : "%.*s has %d rows; the first wins\n",
                    static_cast<int>(entry.name.size()), entry.name.data(), n);
        ++problems;
    }
    for (SupportedLanguages language : kSupportedLanguages) {
        int empty = 0;
        for (const TranslatedWord& row : table->allText) {
            bool filled = false;
            for (const Translation& t : row.translations)
                filled = filled || (t.language == language && !t.word.empty());
            // A row without an entry for the language counts as empty, just like one with an empty
            // word. These counts are only printed; they do not add to problems or change the exit
            // status.
            empty += !filled;
        }
        std::printf("%-11s %d empty of %zu\n", engine::EnumToString(language).c_str(), empty,
                    table->allText.size());
    }
    std::printf("%s: %zu rows, %d problem(s)\n", path.string().c_str(), table->allText.size(),
                problems);
    return problems == 0 ? 0 : 1;
}

}  // namespace

// Options may stand anywhere, since all other arguments are collected in order and matched by
// count afterwards. Help ends the run as soon as it is met. An unknown option stays among the
// arguments and usually leads to the usage text and status 2.
int main(int argc, char** argv) {
    std::vector<std::string_view> args;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--force")
            force = true;
        else
            args.push_back(arg);
    }
    if (args.size() == 3 && (args[0] == "to-csv" || args[0] == "to-json"))
        return Convert(args[0], std::filesystem::path(args[1]), std::filesystem::path(args[2]),
                       force);
    if (args.size() == 2 && args[0] == "check") return Check(std::filesystem::path(args[1]));
    std::fputs(kUsage, stderr);
    return 2;
}
