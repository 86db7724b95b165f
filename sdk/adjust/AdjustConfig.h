#pragma once
// What the Adjust SDK is started with, and the attribution it reports back, as in the real SDK.
#include <functional>
#include <string>

#include "engine/text/Enum.h"

namespace sdk::adjust {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AdjustAttribution {
    std::string adid;
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;
};

struct AdjustConfig {
    AdjustConfig(std::string appToken, AdjustEnvironment environment,
                 bool allowSuppressLogLevel = false)
        : appToken(std::move(appToken)),
          environment(environment),
          allowSuppressLogLevel(allowSuppressLogLevel) {}

    std::string appToken;  // never logged or traced in clear
    AdjustEnvironment environment;
    bool allowSuppressLogLevel;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;  // Suppress needs allowSuppressLogLevel
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    std::string defaultTracker;
    bool coppaCompliant = false;
    bool costDataInAttribution = false;
    bool preinstallTracking = false;
    std::string preinstallFilePath;
    // iOS features, kept for the platform: AdServices, IDFA reading, LinkMe, SKAdNetwork and the
    // ATT consent wait.
    bool adServices = true, idfaReading = true, linkMe = false, skanAttribution = true;
    int attConsentWaitingInterval = 0;
    // Called on the main thread when the attribution arrives or changes.
    std::function<void(const AdjustAttribution&)> attributionCallback;
};

}  // namespace sdk::adjust

template <>
struct engine::EnumNames<sdk::adjust::AdjustEnvironment> {
    using E = sdk::adjust::AdjustEnvironment;
    static constexpr engine::EnumMember<E> members[] = {{E::Sandbox, "sandbox"},
                                                        {E::Production, "production"}};
};
template <>
struct engine::EnumNames<sdk::adjust::AdjustLogLevel> {
    using L = sdk::adjust::AdjustLogLevel;
    static constexpr engine::EnumMember<L> members[] = {
        {L::Verbose, "Verbose"}, {L::Debug, "Debug"},   {L::Info, "Info"},        {L::Warn, "Warn"},
        {L::Error, "Error"},     {L::Assert, "Assert"}, {L::Suppress, "Suppress"}};
};
