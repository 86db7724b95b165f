#pragma once
// The user-messaging (consent) SDK bundled with AdMob: consent information update, status,
// form availability, loading and showing the form, privacy-options requirement. The consent
// region and the answer a form gets come from the profile ("consent"); in a window the form is
// an overlay with two buttons. Traced as kind "admob_consent".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk::admob {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class ConsentDebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
const char* ConsentStatusName(ConsentStatus status);

struct ConsentDebugSettings {
    ConsentDebugGeography debug_geography = ConsentDebugGeography::Disabled;
    std::vector<std::string> test_device_hashed_ids;
};

struct ConsentRequestParameters {
    bool tag_for_under_age_of_consent = false;
    ConsentDebugSettings debug_settings;
};

struct FormError {
    int code = 0;  // 1 internal, 2 network, 3 invalid operation, 4 time out
    std::string message;
};
using FormErrorCallback = std::function<void(std::optional<FormError> error)>;

class ConsentInformation {
  public:
    // Asks the consent server (after the profile's latency) for the status in the device's
    // region; a debug geography overrides the region only for listed test devices (or all, when
    // the list holds an empty id, as on an emulator).
    static void Update(const ConsentRequestParameters& parameters, FormErrorCallback done);
    static ConsentStatus GetConsentStatus();
    static bool IsConsentFormAvailable();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    static bool CanRequestAds();
    static void Reset();
};

class ConsentForm {
  public:
    using LoadCallback =
        std::function<void(std::unique_ptr<ConsentForm> form, std::optional<FormError> error)>;
    // Fails with code 3 when no form is available.
    static void Load(LoadCallback done);
    // Shows the form; the status is Obtained once the user answered. Shown once per form.
    void Show(FormErrorCallback dismissed);
    static void ShowPrivacyOptionsForm(FormErrorCallback dismissed);

    explicit ConsentForm(int serial) : serial_(serial) {}

  private:
    int serial_;
    bool shown_ = false;
};

}  // namespace sdk::admob
