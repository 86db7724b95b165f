/*
 * Forwards static calls to one current KeyValueStore, falling back to a store held in memory. Use
 * picks the store, Current supplies it and creates the fallback on demand, and a store's
 * destructor calls Forget so that no call reaches a dead object.
 */
#include "engine/kv/PlayerPrefs.h"

#include <memory>

#include "engine/kv/KeyValueStore.h"

namespace engine {
namespace {

// The class-wide slots: the store in use and the in-memory fallback.
struct Slots {
    KeyValueStore* current = nullptr;
    std::unique_ptr<KeyValueStore> memory;
};

Slots& slots() {
    static Slots s;
    return s;
}

}  // namespace

void PlayerPrefs::Use(KeyValueStore* store) {
    Slots& s = slots();
    if (store) {
        s.current = store;
        return;
    }
    auto fresh = std::make_unique<KeyValueStore>();
    // current moves to the new store before the old memory store is destroyed by the next line;
    // that destructor calls Forget, which then finds no match and leaves current alone.
    s.current = fresh.get();
    s.memory = std::move(fresh);
}

KeyValueStore& PlayerPrefs::Current() {
    Slots& s = slots();
    if (!s.current) {
        // An existing memory store is reused with its values, for example after the store passed
        // to Use was destroyed.
        if (!s.memory) s.memory = std::make_unique<KeyValueStore>();
        s.current = s.memory.get();
    }
    return *s.current;
}

void PlayerPrefs::Forget(const KeyValueStore* store) {
    Slots& s = slots();
    // Destroying a store that isn't in use must not disturb the current one.
    if (s.current == store) s.current = nullptr;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
bool PlayerPrefs::Commit() {
    return Current().Commit();
}
void PlayerPrefs::Save() {
    Current().Commit();
}

}  // namespace engine
