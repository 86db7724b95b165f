/*
 * Turns scenario text into run settings and a list of steps, stopping at the first malformed line
 * with its file and number. Each line is split into words; the first is the verb, and seed, device
 * and assets fill the Script itself instead of becoming steps. Step verbs and their arguments are
 * not checked here, so a misspelt step shows up only when it is run.
 */
#include "engine/scenario/Script.h"

#include <fstream>
#include <sstream>

namespace engine::scenario {
namespace {

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& what) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word would begin, so a#b stays one word while a # after a blank cuts
        // off the rest of the line.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    // The character after a backslash is taken as it is, so \n gives a plain n and
                    // not a line break.
                    word += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                what = "unterminated quoted word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // An empty pair of quotes gets here too and counts as a word.
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace

std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        std::string what;
        if (!SplitWords(line, words, what)) {
            error = file + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        }
        if (words.empty()) continue;
        Step step{number, words.front(), {words.begin() + 1, words.end()}};
        if (step.verb == "seed" || step.verb == "device" || step.verb == "assets") {
            auto fail = [&](const std::string& why) {
                error = file + ":" + std::to_string(number) + ": " + step.verb + ": " + why;
                return std::nullopt;
            };
            if (!script.steps.empty()) return fail("must come before the first step");
            if (step.args.size() != 1) return fail("expects one value");
            if (step.verb != "seed") {
                (step.verb == "device" ? script.device : script.assets) = step.args[0];
                continue;
            }
            const std::string& v = step.args[0];
            // Nineteen digits always fit in 64 unsigned bits, since 9999999999999999999 is below
            // 18446744073709551615, so stoull cannot throw. The digit test matters because stoull
            // would also accept a sign or leading blanks.
            if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 19)
                return fail("'" + v + "' is not a seed");
            script.seed = std::stoull(v);
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseScript(buffer.str(), path, error);
}

}  // namespace engine::scenario
