/*
 * Finds assets by name under the asset root, reads them once and hands out shared pointers from a
 * process-wide cache. Each loader looks in its cache first, then checks the name, reads the file
 * and stores the result, null included. Template and record fields in data files come back into
 * these loaders through the codecs at the end, so one load can start others. AssetFolder lets
 * caches kept elsewhere notice that their folder has changed.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/reflect/Reader.h"
#include "engine/reflect/RecordFile.h"

namespace engine {
namespace {

// A null value means the load was tried and failed, which differs from an absent key. Records are
// keyed by name and type, so one file read as two types gives two objects.
struct Cache {
    std::string root = "assets";
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> records;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> texts;
    std::set<std::string, std::less<>> loading;  // templates being read: a template may not contain itself
};

// Built on first call, so loads made during static initialisation find it ready.
Cache& cache() {
    static Cache c;
    return c;
}

bool CheckName(std::string_view name) {
    if (IsSafeAssetName(name)) return true;
    log::Error("Resources: \"" + std::string(name) + "\" is not a resource name (a relative path without . or ..)");
    return false;
}

}  // namespace

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // The last part ends at name.size(), which puts start one past it and ends the loop. "a/b"
    // yields "a" and "b"; "a//b" fails on the empty part between the slashes.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (c == '\\' || c == ':' || c == '\0') return false;
        start = end + 1;
    }
    return true;
}

void Resources::SetAssetRoot(std::string root) {
    // Cached entries are keyed by name without the root, so they would otherwise answer for files
    // in the new folder.
    UnloadAll();
    cache().root = std::move(root);
}

const std::string& Resources::assetRoot() { return cache().root; }

std::string Resources::ResourcePath(std::string_view name, std::string_view extension) {
    return cache().root + "/Resources/" + std::string(name) + std::string(extension);
}

// Objects that callers still hold stay alive; loading the same name later makes a new one.
void Resources::UnloadAll() {
    Cache& c = cache();
    c.templates.clear();
    c.records.clear();
    c.texts.clear();
}

std::shared_ptr<const Template> Resources::Load(std::string_view name) {
    Cache& c = cache();
    if (auto it = c.templates.find(name); it != c.templates.end()) return it->second;
    // Rejected names are not cached, so each attempt is logged again.
    if (!CheckName(name)) return nullptr;
    // Reached through nesting: if A names B and B names A, the inner Load of A finds A still being
    // read and returns null instead of recursing forever.
    if (c.loading.contains(name)) {
        log::Error("Resources: the template \"" + std::string(name) + "\" contains itself");
        return nullptr;
    }
    // Must be marked before the read, because FromFile can re-enter Load through the template
    // codec, and unmarked once it returns.
    c.loading.emplace(name);
    auto t = Template::FromFile(ResourcePath(name, ".json"));
    c.loading.erase(c.loading.find(name));
    c.templates.emplace(std::string(name), t);
    return t;
}

std::shared_ptr<void> Resources::LoadRecord(std::string_view name, std::type_index type) {
    Cache& c = cache();
    auto key = std::make_pair(std::string(name), type);
    if (auto it = c.records.find(key); it != c.records.end()) return it->second;
    if (!CheckName(name)) return nullptr;
    const reflect::TypeInfo* info = reflect::Registry::Find(type);
    std::shared_ptr<void> record;
    // The record is kept only after a complete read, so a half-filled one is never handed out. An
    // unregistered type also ends as a cached null.
    if (!info || !info->isRecord())
        log::Error("Resources: " + reflect::ShortTypeName(type) + " is not a registered record type");
    else if (auto fresh = info->NewRecord(); reflect::ReadRecordFile(ResourcePath(name, ".json"), fresh.get(), type))
        record = std::move(fresh);
    c.records.emplace(std::move(key), record);
    return record;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view name) {
    Cache& c = cache();
    if (auto it = c.texts.find(name); it != c.texts.end()) return it->second;
    if (!CheckName(name)) return nullptr;
    std::shared_ptr<const std::string> text;
    std::string json = ResourcePath(name, ".json"), txt = ResourcePath(name, ".txt");
    std::error_code ec;
    // The .json file wins when both exist. With neither, the .json path is still chosen, so the
    // failed read concerns that name. The error_code overloads keep exists from throwing.
    const std::string& path = std::filesystem::exists(json, ec) || !std::filesystem::exists(txt, ec) ? json : txt;
    if (auto read = reflect::ReadTextFile(path)) text = std::make_shared<const std::string>(std::move(*read));
    c.texts.emplace(std::string(name), text);
    return text;
}

namespace reflect {

bool Codec<std::shared_ptr<const Template>>::Read(const Value& v, std::shared_ptr<const Template>& out) {
    out = nullptr;
    // A JSON null is a valid way to say "no template"; only a wrong kind or a failed load is an
    // error.
    if (v.isNull()) return true;
    if (v.kind() != Value::Kind::String) return v.Expected("a template name");
    out = Resources::Load(v.AsString());
    return out ? true : v.Fail("no usable template \"" + std::string(v.AsString()) + "\"");
}

bool ReadRecordName(const Value& v, std::shared_ptr<void>& out, std::type_index type) {
    out = nullptr;
    if (v.isNull()) return true;
    if (v.kind() != Value::Kind::String) return v.Expected("a settings record name");
    out = Resources::LoadRecord(v.AsString(), type);
    // Fails for each field that names the record, even when the cached null made LoadRecord itself
    // silent.
    return out ? true : v.Fail("no usable " + ShortTypeName(type) + " \"" + std::string(v.AsString()) + "\"");
}

}  // namespace reflect
// Worked out on each call because the asset root can change in between. The reference is to a
// member that the next call overwrites.
const std::string& AssetFolder::path() const {
    path_ = override_.empty() ? Resources::assetRoot() + "/" + sub_ : override_;
    return path_;
}

// Reports a change once, since it records the new folder straight away: the caller must drop its
// contents when this returns true. The first call returns true, as nothing has been recorded yet.
bool AssetFolder::Refresh() {
    const std::string& now = path();
    if (now == filledFrom_) return false;
    filledFrom_ = now;
    return true;
}

}  // namespace engine
