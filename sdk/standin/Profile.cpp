/*
 * Fills a profile record from a JSON file through reflection and logs values out of range. A
 * failed check only clears a flag, so the checks after it still run and report, and ok() gives the
 * verdict at the end.
 */
#include "sdk/standin/Profile.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/reflect/Reader.h"
#include "engine/reflect/Reflect.h"

namespace sdk::standin {

void ProfileChecks::Require(bool holds, std::string_view pointer, std::string_view what) {
    if (holds) return;
    ok_ = false;
    engine::log::Error(file_ + " at " + std::string(pointer) + ": " + std::string(what));
}

void ProfileChecks::AtLeastZero(double value, std::string_view pointer) {
    // A stream prints 1.5 as 1.5, where std::to_string would give 1.500000.
    std::ostringstream shown;
    shown << value;
    Require(value >= 0, pointer, "expected a number of 0 or more, got " + shown.str());
}

void ProfileChecks::Fraction(double value, std::string_view pointer) {
    std::ostringstream shown;
    shown << value;
    // NaN is refused as well, since it compares false with both bounds.
    Require(value >= 0 && value <= 1, pointer, "expected a number from 0 to 1, got " + shown.str());
}

// After a false result `record` may be partly filled, which is why LoadProfile returns a fresh T
// instead.
bool ReadProfile(const std::string& path, void* record, std::type_index type) {
    auto doc = engine::reflect::ReadJsonFile(path);
    if (!doc) return false;
    engine::reflect::Reader reader(path, doc->root());
    engine::reflect::ReadRecord(reader.Root(), record, type);
    reader.Resolve();
    return reader.ok();
}

void ReportDefaults(const std::string& path) {
    engine::log::Error(path + ": the default behaviour is used instead");
}

}  // namespace sdk::standin
