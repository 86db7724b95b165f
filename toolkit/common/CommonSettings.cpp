/*
 * Describes the fields of CommonSettings to the reflection layer and loads the record from
 * resources.
 */
#include "toolkit/common/CommonSettings.h"

#include "engine/reflect/Reflect.h"
#include "engine/resources/Resources.h"

namespace VornToolKit {

// Each field name is separate text, so renaming a C++ member does not change the name registered
// here. A new setting needs a line in this list as well as its member.
VORN_REFLECT(CommonSettings) {
    r.Field("GameID", &CommonSettings::GameID);
    r.Field("BuildInforUrl", &CommonSettings::BuildInforUrl);
    r.Field("CustomNameBuild", &CommonSettings::CustomNameBuild);
    r.Field("CustomPathBuild", &CommonSettings::CustomPathBuild);
    r.Field("EnableProductBuild", &CommonSettings::EnableProductBuild);
    r.Field("DisableAllDebugMode", &CommonSettings::DisableAllDebugMode);
    r.Field("DisableAllDebugLog", &CommonSettings::DisableAllDebugLog);
    r.Field("DisableInGameDebug", &CommonSettings::DisableInGameDebug);
    r.Field("PolicyLink", &CommonSettings::PolicyLink);
    r.Field("TermOfService", &CommonSettings::TermOfService);
    r.Field("PackageNameIOS", &CommonSettings::PackageNameIOS);
    r.Field("EnableCheckNetworkReachability", &CommonSettings::EnableCheckNetworkReachability);
    r.Field("EnableCheckInternetConnection", &CommonSettings::EnableCheckInternetConnection);
    r.Field("IntervalCheckConnection", &CommonSettings::IntervalCheckConnection);
}

CommonSettings CommonSettings::Load() {
    auto record = engine::Resources::LoadRecord<CommonSettings>("CommonSettingsData");
    // The fallback has the member initialisers' values: both connection checks on, 30 seconds
    // between probes and the disabling switches off. The caller gets its own copy.
    return record ? *record : CommonSettings{};
}

}  // namespace VornToolKit
