#pragma once
// Settings records from JSON files: an object of the record's field names, optionally naming
// its type with "$type". Problems are logged with the file and JSON pointer.
#include <string>
#include <typeindex>

namespace engine::reflect {

// False when the file is missing or wrong; `record` (of the registered record type `type`)
// may then be partly filled.
bool ReadRecordFile(const std::string& path, void* record, std::type_index type);

// Leaves `record` untouched unless the whole file is right.
template <class T>
bool ReadRecordFile(const std::string& path, T& record) {
    T read;
    if (!ReadRecordFile(path, &read, typeid(T))) return false;
    record = std::move(read);
    return true;
}

}  // namespace engine::reflect
