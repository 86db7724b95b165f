/*
 * Names the outcomes of a connectivity check and gives each its text; a new outcome needs an entry
 * in both the enum and the table.
 */
#pragma once
#include "engine/text/Enum.h"

namespace VornToolKit {

enum class ConnectionResult { Working = 0, NetworkCardDisabled = 1, CannotReachInternet = 2 };

}  // namespace VornToolKit

template <>
struct engine::EnumNames<VornToolKit::ConnectionResult> {
    using T = VornToolKit::ConnectionResult;
    static constexpr engine::EnumMember<T> members[] = {
        {T::Working, "Working"},
        {T::NetworkCardDisabled, "NetworkCardDisabled"},
        {T::CannotReachInternet, "CannotReachInternet"}};
};
