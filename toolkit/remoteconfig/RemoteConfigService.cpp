/*
 * Adapts the Firebase SDK's RemoteConfig to the RemoteConfigService interface by passing each call
 * straight through. FirebaseRemoteConfigService finds the SDK instance for the current app and
 * wraps it in a new adapter owned by the caller.
 */
#include "toolkit/remoteconfig/RemoteConfigService.h"

namespace VornToolKit {
namespace {

class SdkService final : public RemoteConfigService {
  public:
    explicit SdkService(rc::RemoteConfig& service) : s_(service) {}
    sdk::firebase::Future<void> SetDefaults(
        const std::vector<rc::ConfigKeyValue>& defaults) override {
        return s_.SetDefaults(defaults);
    }
    sdk::firebase::Future<void> SetConfigSettings(rc::ConfigSettings settings) override {
        return s_.SetConfigSettings(settings);
    }
    sdk::firebase::Future<void> Fetch(std::uint64_t cacheExpirationSeconds) override {
        return s_.Fetch(cacheExpirationSeconds);
    }
    sdk::firebase::Future<bool> Activate() override { return s_.Activate(); }
    rc::ConfigInfo GetInfo() const override { return s_.GetInfo(); }
    std::string GetString(std::string_view key, rc::ValueInfo* info) const override {
        return s_.GetString(key, info);
    }
    bool GetBoolean(std::string_view key, rc::ValueInfo* info) const override {
        return s_.GetBoolean(key, info);
    }
    std::int64_t GetLong(std::string_view key, rc::ValueInfo* info) const override {
        return s_.GetLong(key, info);
    }

  private:
    // Held by reference and not owned: the SDK instance must outlive the adapter, and destroying
    // the adapter does not destroy it.
    rc::RemoteConfig& s_;
};

}  // namespace

std::unique_ptr<RemoteConfigService> FirebaseRemoteConfigService() {
    rc::RemoteConfig* service = rc::RemoteConfig::GetInstance(sdk::firebase::App::GetInstance());
    // Null covers both a missing app and a service that cannot start, and InitializeRemote then
    // keeps the defaults.
    if (!service) return nullptr;
    return std::make_unique<SdkService>(*service);
}

}  // namespace VornToolKit
