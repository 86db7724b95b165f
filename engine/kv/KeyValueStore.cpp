/*
 * Keeps the slots in a hash map and writes changed ones to a file in batches. Open loads the file
 * into the map; after that getters read only the map, and setters go through Touch, which lists a
 * slot in pending at its first change. Commit writes that list and empties it once the file
 * accepts it. With no file open the map works alone and no changes are tracked. The dirty flags,
 * the pending list and clearAll describe the same unsaved work and must change together.
 */
#include "engine/kv/KeyValueStore.h"

#include <cstdint>
#include <functional>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/kv/SetAside.h"
#include "engine/kv/StoreFile.h"

namespace engine {
namespace {

struct Slot {
    enum class Kind : std::uint8_t { Absent, Int, Text };
    Kind kind = Kind::Absent;  // Absent marks a deletion waiting for the next commit
    // True while the slot is in pending, which keeps it from being listed twice.
    bool dirty = false;
    int number = 0;
    std::string text;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

using SlotMap = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

struct KeyValueStore::Impl {
    std::filesystem::path path;
    std::unique_ptr<kv::StoreFile> file;
    SlotMap slots;
    // Nodes of an unordered_map keep their address, so pending slots are tracked by pointer.
    std::vector<SlotMap::value_type*> pending;
    // The next commit must empty the file before it writes the pending slots.
    bool clearAll = false;
    // Set from a failed commit until one succeeds, so a run of failures logs one error.
    bool failing = false;

    const Slot* Find(std::string_view key) const {
        const auto it = slots.find(key);
        return it == slots.end() || it->second.kind == Slot::Kind::Absent ? nullptr : &it->second;
    }

    // Finds or creates the slot for a change. A new slot starts as Absent, so the caller must set
    // its kind. Two SetInt calls on one key before a commit leave one pending entry, which writes
    // the second value.
    Slot& Touch(std::string_view key) {
        auto it = slots.find(key);
        if (it == slots.end()) it = slots.emplace(std::string(key), Slot{}).first;
        if (file && !it->second.dirty) {
            it->second.dirty = true;
            pending.push_back(&*it);
        }
        return it->second;
    }

    // Fills the map from the file. Loaded slots start clean because they already match what is
    // stored.
    kv::StoreFile::Opened Load() {
        slots.clear();
        auto opened = kv::StoreFile::Open(path);
        if (!opened.file) return opened;
        const bool loaded = opened.file->Load(
            [this](std::string_view key, int value) {
                slots[std::string(key)] = Slot{Slot::Kind::Int, false, value, {}};
            },
            [this](std::string_view key, std::string_view value) {
                slots[std::string(key)] = Slot{Slot::Kind::Text, false, 0, std::string(value)};
            });
        if (!loaded) {
            // Slots read before the failure are dropped, so a store is loaded whole or not at all.
            // Returning a null file also destroys the StoreFile before Open tries to move the file
            // away.
            slots.clear();
            return {nullptr, kv::StoreFile::Failure::Unreadable, opened.file->Error()};
        }
        return opened;
    }

    bool Open() {
        const std::string name = Quoted(path);
        if (path.empty()) {
            log::Error("Key-value store: no file name given; keeping values in memory only");
            return false;
        }
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            log::Error("Key-value store " + name + ": cannot create its folder (" + ec.message() +
                       "); keeping values in memory only");
            return false;
        }
        auto opened = Load();
        // Only an unreadable regular file is moved. After other failures the file stays where it
        // is and the store runs in memory.
        if (!opened.file && opened.failure == kv::StoreFile::Failure::Unreadable &&
            std::filesystem::is_regular_file(path, ec)) {
            std::string error;
            const auto moved = kv::SetAside(path, error);
            if (!moved) {
                log::Error("Key-value store " + name + " is unreadable (" + opened.error +
                           ") and could not be set aside (" + error +
                           "); keeping values in memory only");
                return false;
            }
            log::Error("Key-value store " + name + " is unreadable (" + opened.error +
                       "); moved it to " + Quoted(*moved) + " and starting empty");
            // The path is free now, so this second try can create a new file. If it fails too, the
            // check below falls back to memory.
            opened = Load();
        }
        if (!opened.file) {
            log::Error("Key-value store " + name + " cannot be opened (" + opened.error +
                       "); keeping values in memory only");
            return false;
        }
        file = std::move(opened.file);
        return true;
    }

    bool Commit() {
        // A memory-only store counts as success. clearAll is tested as well because DeleteAll
        // empties pending, yet the file still has to be cleared.
        if (!file || (pending.empty() && !clearAll)) return true;
        file->Begin();
        // This has to come before the puts: after DeleteAll and then SetInt("a", 1), the file
        // should hold just "a", and the reverse order would erase it.
        if (clearAll) file->RemoveAll();
        for (const auto* entry : pending) {
            const Slot& slot = entry->second;
            switch (slot.kind) {
                case Slot::Kind::Int:
                    file->PutInt(entry->first, slot.number);
                    break;
                case Slot::Kind::Text:
                    file->PutText(entry->first, slot.text);
                    break;
                case Slot::Kind::Absent:
                    file->Remove(entry->first);
                    break;
            }
        }
        if (!file->Finish()) {
            if (!failing) {
                log::Error("Key-value store " + Quoted(path) + ": commit failed (" + file->Error() +
                           "); " + std::to_string(pending.size()) +
                           " changes kept for the next commit");
            }
            // pending, the dirty flags and clearAll stay as they are, so the next commit repeats
            // the whole batch.
            failing = true;
            return false;
        }
        if (failing) log::Info("Key-value store " + Quoted(path) + ": commits succeed again");
        failing = false;
        for (auto* entry : pending) {
            entry->second.dirty = false;
            // A deletion's slot can go once the file has accepted the removal. Each slot is listed
            // once, so no later pass meets the erased node.
            if (entry->second.kind == Slot::Kind::Absent) slots.erase(slots.find(entry->first));
        }
        pending.clear();
        clearAll = false;
        return true;
    }

    // Ends persistence but keeps the values readable, even those a failed commit could not save.
    // Does no harm when no file is open.
    void Close() {
        if (file && !Commit()) {
            log::Error("Key-value store " + Quoted(path) + ": closing with " +
                       std::to_string(pending.size()) + " changes unsaved");
        }
        file.reset();
        for (auto* entry : pending) entry->second.dirty = false;
        // With the file gone, deletion marks have nothing left to tell it.
        std::erase_if(slots,
                      [](const auto& entry) { return entry.second.kind == Slot::Kind::Absent; });
        pending.clear();
        clearAll = false;
        failing = false;
    }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::~KeyValueStore() {
    impl_->Close();
    // Without this, PlayerPrefs could keep a pointer to the destroyed store.
    PlayerPrefs::Forget(this);
}

bool KeyValueStore::Open(const std::filesystem::path& path) {
    // Closing comes first so that unsaved changes go to the old file, before the path changes.
    // Close keeps the values, so they are cleared separately; anything set in memory before Open
    // is discarded, not merged.
    impl_->Close();
    impl_->path = path;
    impl_->slots.clear();
    return impl_->Open();
}

void KeyValueStore::Close() {
    impl_->Close();
}
bool KeyValueStore::IsPersistent() const {
    return impl_->file != nullptr;
}
const std::filesystem::path& KeyValueStore::Path() const {
    return impl_->path;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const Slot* slot = impl_->Find(key);
    // A missing key and a key holding text both give the default.
    return slot && slot->kind == Slot::Kind::Int ? slot->number : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Slot& slot = impl_->Touch(key);
    // Setting the kind replaces whatever the key held, and also revives a key whose deletion is
    // still pending.
    slot.kind = Slot::Kind::Int;
    slot.number = value;
    slot.text.clear();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Slot* slot = impl_->Find(key);
    return std::string(slot && slot->kind == Slot::Kind::Text ? std::string_view(slot->text)
                                                              : defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Slot& slot = impl_->Touch(key);
    slot.kind = Slot::Kind::Text;
    slot.text.assign(value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return impl_->Find(key) != nullptr;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (!impl_->Find(key)) return;
    // Without a file the slot can be erased at once. With one, it stays as Absent so that Commit
    // knows to remove the key from the file.
    if (!impl_->file) {
        impl_->slots.erase(impl_->slots.find(key));
        return;
    }
    Slot& slot = impl_->Touch(key);
    slot.kind = Slot::Kind::Absent;
    slot.text.clear();
}

void KeyValueStore::DeleteAll() {
    impl_->slots.clear();
    // pending points into the map's nodes, so it must be emptied along with the map.
    impl_->pending.clear();
    impl_->clearAll = impl_->file != nullptr;
}

bool KeyValueStore::Commit() {
    return impl_->Commit();
}

}  // namespace engine
