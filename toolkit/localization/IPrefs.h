#pragma once
// The integer slots of the persistent key-value store that the language is saved in.
#include <cstdint>
#include <string_view>

namespace VornToolKit {

class IPrefs {
public:
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;

protected:
    ~IPrefs() = default;
};

}  // namespace VornToolKit
