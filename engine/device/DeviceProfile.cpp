/*
 * Turns a JSON file into a DeviceProfile that is usable whatever the input holds. A file that
 * can't be read or parsed gives the default profile, while a single bad value is logged and leaves
 * just its own default in place. ParseDeviceProfile passes the document through a Reader, which
 * checks type and range before it writes a field. The screen size has to be read before the safe
 * area, which is filled in from it and checked against it.
 */
#include "engine/device/DeviceProfile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Used only to warn about unknown keys, so a key newly read in ParseDeviceProfile must be added
// here too or it is reported as ignored.
constexpr const char* kKeys[] = {"screenWidth",
                                 "screenHeight",
                                 "dpi",
                                 "safeArea",
                                 "language",
                                 "platform",
                                 "androidSdkLevel",
                                 "androidId",
                                 "network",
                                 "notificationPermission",
                                 "permissionAnswerDelay",
                                 "launchUrl"};

std::string Shown(const json& v) {
    // The replace handler matters: by default dump() throws on invalid UTF-8, which would turn an
    // error message into a failure.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    // Long values are cut to 40 characters, 37 of text and three dots.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

std::string Shown(double bound) {
    std::ostringstream out;
    // A stream prints 600 as "600", where std::to_string would give "600.000000".
    out << bound;
    return out.str();
}

// Reads the members of one JSON object; each wrong value is reported and skipped.
class Reader {
  public:
    // The object and the source name are kept by reference, so both must outlive the Reader.
    Reader(const json& object, std::string pointer, const std::string& source)
        : object_(object), pointer_(std::move(pointer)), source_(source) {}

    void Complain(const std::string& key, const std::string& what) const {
        // The key is appended to the pointer of its object, giving "/dpi" at the top level and
        // "/safeArea/x" inside the safe area.
        log::Error(source_ + ": " + pointer_ + "/" + key + ": " + what + "; the default is kept");
    }

    const json* Find(const std::string& key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // Returns true only if out was written. An absent key gives false without a complaint, so
    // callers that require it must test Find themselves.
    template <class T>
    bool Number(const std::string& key, T& out, double min, double max) const {
        const json* v = Find(key);
        if (!v) return false;
        bool whole = std::is_integral_v<T>;
        // The range is compared as double before the conversion to T, so a huge integer is
        // rejected rather than squeezed into an int. Whole-number fields also refuse 60.0, which
        // JSON parsing stores as a float.
        if (!(whole ? v->is_number_integer() : v->is_number()) || v->get<double>() < min ||
            v->get<double>() > max) {
            Complain(key, std::string("expected ") + (whole ? "a whole number" : "a number") +
                              " from " + Shown(min) + " to " + Shown(max) + ", got " + Shown(*v));
            return false;
        }
        out = v->get<T>();
        return true;
    }

    void Bool(const std::string& key, bool& out) const {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Complain(key, "expected true or false, got " + Shown(*v));
    }

    void String(const std::string& key, std::string& out, bool allowEmpty) const {
        const json* v = Find(key);
        if (!v) return;
        // The type test must come first, since get_ref throws when the value is not a string.
        if (v->is_string() && (allowEmpty || !v->get_ref<const std::string&>().empty()))
            out = v->get<std::string>();
        else
            Complain(key, std::string("expected ") + (allowEmpty ? "a text" : "a non-empty text") +
                              ", got " + Shown(*v));
    }

  private:
    const json& object_;
    std::string pointer_;
    const std::string& source_;
};

void ReadLanguage(const Reader& r, SystemLanguage& out) {
    const json* v = r.Find("language");
    if (!v) return;
    // Stays empty for any other JSON type as well as for a number or name that isn't recognised,
    // so one complaint covers all these cases.
    std::optional<SystemLanguage> language;
    if (v->is_number_integer()) language = SystemLanguageFromNumber(v->get<long long>());
    if (v->is_string()) language = SystemLanguageFromName(v->get<std::string>());
    if (language)
        out = *language;
    else
        r.Complain("language",
                   "expected a language number from 0 to 42 or its name, got " + Shown(*v));
}

void ReadPermission(const Reader& r, bool& grants) {
    const json* v = r.Find("notificationPermission");
    if (!v) return;
    if (v->is_string() && (*v == "grant" || *v == "deny"))
        grants = *v == "grant";
    else
        r.Complain("notificationPermission", "expected \"grant\" or \"deny\", got " + Shown(*v));
}

void ReadSafeArea(const json& doc, const std::string& source, DeviceProfile& p) {
    // Without a valid safeArea the whole screen counts as safe.
    p.safeArea = {0, 0, static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
    auto it = doc.find("safeArea");
    if (it == doc.end()) return;
    Reader root(doc, "", source);
    if (!it->is_object())
        return root.Complain("safeArea", "expected an object with x, y, width, height");
    Reader r(*it, "/safeArea", source);
    // Values are read into a copy, so an area with one bad field never leaves p.safeArea half
    // changed.
    Rect area = p.safeArea;
    bool ok = true;
    const std::pair<const char*, float*> fields[] = {
        {"x", &area.x}, {"y", &area.y}, {"width", &area.width}, {"height", &area.height}};
    for (auto [key, field] : fields) {
        if (!r.Find(key)) {
            r.Complain(key, "missing");
            ok = false;
        } else {
            // Number stands before ok so that it still runs after an earlier failure, and each bad
            // field gets its own message.
            ok = r.Number(key, *field, 0, 100000) && ok;
        }
    }
    if (!ok) return;
    // Checks the fields together, as each can be in range alone: on a screen 1080 wide, x = 100
    // with width = 1000 ends at 1100 and is refused.
    if (area.width <= 0 || area.height <= 0 || area.x + area.width > p.screenWidth ||
        area.y + area.height > p.screenHeight)
        return root.Complain("safeArea", "the area must be non-empty and lie inside the screen");
    p.safeArea = area;
}

}  // namespace

DeviceProfile ParseDeviceProfile(std::string_view text, const std::string& source) {
    DeviceProfile p;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        log::Error(source + ": not valid JSON (" + e.what() +
                   "); using the default device profile");
        return p;
    }
    if (!doc.is_object()) {
        log::Error(source + ": expected a JSON object; using the default device profile");
        return p;
    }
    Reader r(doc, "", source);
    // An unknown key is only a warning, so a misspelt name shows up in the log while the rest of
    // the profile still loads.
    for (const auto& [key, value] : doc.items())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            log::Warning(source + ": /" + key + ": unknown key, ignored");
    r.Number("screenWidth", p.screenWidth, 1, 100000);
    r.Number("screenHeight", p.screenHeight, 1, 100000);
    r.Number("dpi", p.dpi, 0, 10000);
    // Must follow the two screen reads above; before them the area would be measured against the
    // default size.
    ReadSafeArea(doc, source, p);
    ReadLanguage(r, p.language);
    r.String("platform", p.platform, false);
    r.Number("androidSdkLevel", p.androidSdkLevel, 1, 1000);
    r.String("androidId", p.androidId, true);
    r.Bool("network", p.network);
    ReadPermission(r, p.grantsNotificationPermission);
    r.Number("permissionAnswerDelay", p.permissionAnswerDelay, 0, 600);
    r.String("launchUrl", p.launchUrl, true);
    return p;
}

DeviceProfile LoadDeviceProfile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Error(path + ": cannot read the device profile; using the default device profile");
        return {};
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DeviceProfile p = ParseDeviceProfile(text, path);
    // The name comes from the file, not from its content: "phones/small.json" gives "small". It is
    // set even when the text failed to parse, but not when the file couldn't be opened.
    p.name = std::filesystem::path(path).stem().string();
    return p;
}

}  // namespace engine
