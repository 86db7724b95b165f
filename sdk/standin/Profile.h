#pragma once
// Behaviour profiles (assets/sdk/*.json): a record type registered with the reflection registry,
// read from a file. A profile with any problem is reported, naming the file and the JSON
// pointer, and the whole default profile is used instead.
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace sdk::standin {

// Range checks a profile type makes after reading; each failure is logged with the pointer.
class ProfileChecks {
  public:
    explicit ProfileChecks(std::string file) : file_(std::move(file)) {}
    void Require(bool holds, std::string_view pointer, std::string_view what);
    void AtLeastZero(double value, std::string_view pointer);
    void Fraction(double value, std::string_view pointer);
    bool ok() const { return ok_; }

  private:
    std::string file_;
    bool ok_ = true;
};

// Reads into `record` (of the registered `type`); false when it must be replaced by defaults.
bool ReadProfile(const std::string& path, void* record, std::type_index type);
void ReportDefaults(const std::string& path);

// T provides `void Check(ProfileChecks&) const`.
template <class T>
T LoadProfile(const std::string& path) {
    T profile;
    if (ReadProfile(path, &profile, typeid(T))) {
        ProfileChecks checks(path);
        profile.Check(checks);
        if (checks.ok()) return profile;
    }
    ReportDefaults(path);
    return T{};
}

}  // namespace sdk::standin
