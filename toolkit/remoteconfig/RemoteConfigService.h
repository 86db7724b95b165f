#pragma once
// The remote-config service as VornRemoteConfig uses it: the calls of the Firebase SDK's
// RemoteConfig, behind an interface so a run can supply another service (tests script the
// fetch states the stand-in cannot reach).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/firebase/RemoteConfig.h"

namespace VornToolKit {

namespace rc = sdk::firebase::remote_config;

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    virtual sdk::firebase::Future<void> SetDefaults(
        const std::vector<rc::ConfigKeyValue>& defaults) = 0;
    virtual sdk::firebase::Future<void> SetConfigSettings(rc::ConfigSettings settings) = 0;
    virtual sdk::firebase::Future<void> Fetch(std::uint64_t cacheExpirationSeconds) = 0;
    virtual sdk::firebase::Future<bool> Activate() = 0;
    virtual rc::ConfigInfo GetInfo() const = 0;
    virtual std::string GetString(std::string_view key, rc::ValueInfo* info) const = 0;
    virtual bool GetBoolean(std::string_view key, rc::ValueInfo* info) const = 0;
    virtual std::int64_t GetLong(std::string_view key, rc::ValueInfo* info) const = 0;
};

// The SDK's service on the current Firebase app; null when there is no app or the service
// cannot start there.
std::unique_ptr<RemoteConfigService> FirebaseRemoteConfigService();

}  // namespace VornToolKit
