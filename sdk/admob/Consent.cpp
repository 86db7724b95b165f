/*
 * Simulates the consent flow that decides whether adverts may be requested. Update works out
 * whether consent is needed and stores the result in the shared Run; ConsentForm::Load then hands
 * out a form if one is available, and closing the shown form makes the status Obtained. The status
 * starts as Unknown, for which CanRequestAds is false. The answer is also written to PlayerPrefs,
 * where a later Update finds it and need not ask again.
 */
#include "sdk/admob/Consent.h"

#include <utility>

#include "engine/kv/PlayerPrefs.h"
#include "engine/web/Network.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/admob/AdMobRun.h"

namespace sdk::admob {
namespace {

// Kept where the real SDK keeps them: the app's preferences, under the IAB TCF keys.
constexpr const char* kStatusKey = "UMP_consentStatus";
constexpr const char* kGdprApplies = "IABTCF_gdprApplies";
constexpr const char* kPurposeConsents = "IABTCF_PurposeConsents";

void Trace(const char* call, std::vector<engine::trace::Field> fields = {}) {
    detail::Trace(call, std::move(fields), "admob_consent");
}

void Answer(detail::Run& r, std::optional<FormError> error, FormErrorCallback done) {
    if (error) Trace("error", {{"code", std::int64_t{error->code}}, {"message", error->message}});
    // Raised without a gate, so unlike an advert view's callbacks these cannot be cancelled by
    // closing one. An empty callback is skipped.
    if (done) r.network.Raise(nullptr, [done, error] { done(error); });
}

// Shows a form; the player's answer (or, headless, the profile's) makes the status Obtained.
void PresentForm(const char* label, FormErrorCallback dismissed) {
    detail::Run& r = detail::run();
    const adsim::ConsentProfile& c = r.network.profile().consent;
    adsim::FullScreenShow form;
    form.network = "AdMob";
    form.format = label;
    form.watchTime = form.closeButtonAfter = c.latency;
    // The bool is ignored: however the form was closed, the profile's answer is the one recorded.
    form.closed = [&r, answer = c.answer, dismissed](bool) {
        // Obtained means that the player has answered, not that they agreed; a refusal leads here
        // too.
        r.consentStatus = ConsentStatus::Obtained;
        engine::PlayerPrefs::SetString(kStatusKey, "obtained");
        // One digit per purpose, 1 for consent. Any answer other than "consent" is stored as a
        // refusal of all ten.
        engine::PlayerPrefs::SetString(kPurposeConsents, answer == "consent" ? "1111111111" : "0000000000");
        Trace("answered", {{"answer", answer}});
        Answer(r, std::nullopt, dismissed);
    };
    Trace("show_form", {{"form", std::string(label)}});
    // False means the form was not shown. The closed handler took its own copy of dismissed, so
    // the callback can still be used here after form has been moved away.
    if (!adsim::AdScreen::ShowFullScreen(std::move(form)))
        Answer(r, FormError{3, "Another full-screen view is showing."}, dismissed);
}

}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

void ConsentInformation::Update(const ConsentRequestParameters& p, FormErrorCallback done) {
    detail::Run& r = detail::run();
    const adsim::ConsentProfile& c = r.network.profile().consent;
    std::string region = c.region;
    const auto geography = p.debug_settings.debug_geography;
    // The debug geography counts only when at least one test device id is given; the ids are not
    // compared with this device. EEA then forces "EEA", any other enabled setting "other".
    if (geography != ConsentDebugGeography::Disabled && !p.debug_settings.test_device_hashed_ids.empty())
        region = geography == ConsentDebugGeography::EEA ? "EEA" : "other";
    Trace("update", {{"under_age_of_consent", p.tag_for_under_age_of_consent},
                     {"debug_geography", std::int64_t{static_cast<int>(geography)}},
                     {"region", region}});
    // Copied out because p is a reference and may be gone by the time the delayed step runs.
    const bool underAge = p.tag_for_under_age_of_consent;
    r.network.After(c.latency, [&r, region, underAge, done, formAvailable = c.formAvailable] {
        // Offline, this returns before anything is stored, so the result of an earlier Update
        // stays in force.
        if (!engine::Network::IsReachable()) return Answer(r, FormError{2, "Network error."}, done);
        // Under-age requests fall outside the consent flow: "EEA" with the tag set gives
        // NotRequired and stores 0 for GDPR.
        const bool applies = region == "EEA" && !underAge;
        engine::PlayerPrefs::SetInt(kGdprApplies, applies ? 1 : 0);
        r.consentFormAvailable = applies && formAvailable;
        r.privacyOptionsRequired = applies;
        // The stored answer is consulted only where consent applies: there "obtained" gives
        // Obtained, and anything else Required.
        r.consentStatus = !applies ? ConsentStatus::NotRequired
                          : engine::PlayerPrefs::GetString(kStatusKey) == "obtained" ? ConsentStatus::Obtained
                                                                                   : ConsentStatus::Required;
        Trace("updated", {{"status", std::string(ConsentStatusName(r.consentStatus))},
                          {"form_available", r.consentFormAvailable}});
        Answer(r, std::nullopt, done);
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    return detail::run().consentStatus;
}

bool ConsentInformation::IsConsentFormAvailable() {
    return detail::run().consentFormAvailable;
}

PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() {
    const detail::Run& r = detail::run();
    // Tested first because privacyOptionsRequired is false before any Update and would otherwise
    // read as NotRequired.
    if (r.consentStatus == ConsentStatus::Unknown) return PrivacyOptionsRequirementStatus::Unknown;
    return r.privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                    : PrivacyOptionsRequirementStatus::NotRequired;
}

bool ConsentInformation::CanRequestAds() {
    const ConsentStatus s = detail::run().consentStatus;
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void ConsentInformation::Reset() {
    detail::Run& r = detail::run();
    r.consentStatus = ConsentStatus::Unknown;
    r.consentFormAvailable = r.privacyOptionsRequired = false;
    // The stored keys must go as well, or the next Update would find "obtained" and skip the
    // question.
    for (const char* key : {kStatusKey, kGdprApplies, kPurposeConsents}) engine::PlayerPrefs::DeleteKey(key);
    Trace("reset");
}

void ConsentForm::Load(LoadCallback done) {
    detail::Run& r = detail::run();
    Trace("load_form");
    r.network.After(r.network.profile().consent.latency, [&r, done] {
        std::unique_ptr<ConsentForm> form;
        std::optional<FormError> error;
        // Read after the latency, not at the call, so an Update that finishes in between still
        // counts.
        if (!r.consentFormAvailable)
            error = FormError{3, "No available form can be built."};
        else
            form = std::make_unique<ConsentForm>(++r.formSerial);
        Trace(form ? "form_loaded" : "error", error ? std::vector<engine::trace::Field>{
                                                           {"code", std::int64_t{error->code}},
                                                           {"message", error->message}}
                                                     : std::vector<engine::trace::Field>{});
        // A lambda that captures a unique_ptr cannot be copied, as std::function requires. The
        // form is therefore held by a shared_ptr, and the callback receives its own copy of it.
        auto shared = std::shared_ptr<ConsentForm>(std::move(form));
        r.network.Raise(nullptr, [done, shared, error]() mutable {
            done(shared ? std::make_unique<ConsentForm>(*shared) : nullptr, error);
        });
    });
}

void ConsentForm::Show(FormErrorCallback dismissed) {
    // A form object can be shown once; another showing needs a new Load.
    if (shown_) return Answer(detail::run(), FormError{3, "The form has already been shown."}, dismissed);
    shown_ = true;
    PresentForm("Consent form", std::move(dismissed));
}

// Needs no loaded form and can be called again, so the player can change an earlier answer.
void ConsentForm::ShowPrivacyOptionsForm(FormErrorCallback dismissed) {
    if (!detail::run().privacyOptionsRequired)
        return Answer(detail::run(), FormError{3, "Privacy options are not required."}, dismissed);
    PresentForm("Privacy options", std::move(dismissed));
}

}  // namespace sdk::admob
