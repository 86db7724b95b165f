#pragma once
// .NET composite formatting, invariant culture: "{index[,alignment][:format]}" items with "{{"
// and "}}" as literal braces. Numbers take the standard specifiers G, R, F, N and D with an
// optional precision; text and bool ignore the specifier. A bad item is logged once per format
// text and left in the result as written.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::text {

template <class T>
concept FormatInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                        !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                        !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// One argument of a format, viewed for the duration of the call.
class FormatArg {
  public:
    enum class Kind : std::uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text };

    template <FormatInteger T>
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = v;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = v;
        }
    }
    template <std::floating_point T>
    FormatArg(T v) {
        if constexpr (std::is_same_v<T, float>) {
            kind_ = Kind::Float;
            float_ = v;
        } else {
            kind_ = Kind::Double;
            double_ = static_cast<double>(v);
        }
    }
    // A template so that pointers and other scalars do not silently become bool.
    template <std::same_as<bool> T>
    FormatArg(T v) : kind_(Kind::Bool), bool_(v) {}
    FormatArg(char c) : kind_(Kind::Char), char_(c) {}
    FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    template <class T>
    requires std::convertible_to<const T&, std::string_view> &&
        (!std::convertible_to<const T&, const char*>)FormatArg(const T& s)
        : kind_(Kind::Text), text_(s) {}

    Kind kind() const { return kind_; }
    std::int64_t AsSigned() const { return signed_; }
    std::uint64_t AsUnsigned() const { return unsigned_; }
    float AsFloat() const { return float_; }
    double AsDouble() const { return double_; }
    bool AsBool() const { return bool_; }
    char AsChar() const { return char_; }
    std::string_view AsText() const { return text_; }

  private:
    Kind kind_;
    union {
        std::int64_t signed_ = 0;
        std::uint64_t unsigned_;
        float float_;
        double double_;
        bool bool_;
        char char_;
    };
    std::string_view text_;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

// The value as .NET's ToString() writes it: "True"/"False", integers in decimal, floats and
// doubles in the shortest text that reads back to the same value ("1.5", "1E+20", "1E-05").
std::string ToString(const FormatArg& value);

}  // namespace engine::text
