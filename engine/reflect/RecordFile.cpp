/*
 * Finds the record's type info, parses the JSON file and fills the record from its root, with the
 * reader gathering the outcome.
 */
#include "engine/reflect/RecordFile.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reader.h"

namespace engine::reflect {

bool ReadRecordFile(const std::string& path, void* record, std::type_index type) {
    const TypeInfo* info = Registry::Find(type);
    if (!info || !info->isRecord()) {
        log::Error(path + ": " + ShortTypeName(type) + " is not a registered record type");
        return false;
    }
    auto doc = ReadJsonFile(path);
    if (!doc) return false;
    Reader reader(path, doc->root());
    Value root = reader.Root();
    // Checked before any field is written, so a file naming another type leaves the record as it
    // was.
    if (root.Has("$type")) {
        Value t = root.Member("$type");
        if (t.kind() != Value::Kind::String) return t.Expected("a record type name");
        if (t.AsString() != info->name())
            return t.Fail("this file holds a " + std::string(t.AsString()) + ", not a " + info->name());
    }
    ReadRecord(root, record, type);
    // Comes before ok(), which alone decides the result.
    reader.Resolve();
    return reader.ok();
}

}  // namespace engine::reflect
