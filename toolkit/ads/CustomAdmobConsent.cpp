// AdMob's own consent form (the user-messaging SDK) at start-up. The game pauses while it runs;
// the core's completion runs once, whatever the answer or error.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "sdk/admob/Consent.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/CustomAdmob.h"
#include "toolkit/ads/DeviceUtility.h"

namespace VornToolKit {

namespace ads = sdk::admob;
using Error = std::optional<std::pair<int, std::string>>;

namespace {
// Turns the SDK's error into the code and message pair that ConsentFinish takes; no error stays no
// error.
Error Of(const std::optional<ads::FormError>& e) {
    if (!e) return std::nullopt;
    return std::make_pair(e->code, e->message);
}
bool Answered(ads::ConsentStatus s) {
    return s == ads::ConsentStatus::Obtained || s == ads::ConsentStatus::NotRequired;
}
}  // namespace

// Runs the chain of internet check, status update, form load, form display and ConsentFinish.
// Without a core, or without internet, it goes straight to ConsentFinish, so the caller still gets
// its completion.
void CustomAdmob::ShowBuiltInConsentWindow(Done done) {
    onConsentPopupClosed = std::move(done);
    Advertisements* core = Advertisements::instance.get();
    if (!core) {
        ConsentFinish(std::nullopt);
        return;
    }
    const bool testDevice = core->enableTestAllDevices;
    core->CheckInternetAvailability(
        [this, testDevice] {
            // The pause begins after the internet check succeeds, and consentPaused_ records that
            // this flow owns it.
            engine::Time::SetTimeScale(0);
            consentPaused_ = true;
            engine::log::Info("==========> GDPR CONSENT");
            // With an answer on record the update is skipped. If no form is held yet,
            // ConsentShowForm loads one, finds that the status is not Required, keeps the form and
            // finishes; a form held from an earlier run is shown at once.
            if (Answered(ads::ConsentInformation::GetConsentStatus())) {
                ConsentShowForm();
                return;
            }
            ads::ConsentRequestParameters parameters;
            parameters.tag_for_under_age_of_consent = false;
            parameters.debug_settings.debug_geography = ads::ConsentDebugGeography::EEA;
            parameters.debug_settings.test_device_hashed_ids = {
                testDevice ? DeviceUtility::GetTestDeviceId() : std::string()};
            // The SDK callback holds its own reference to the queue, so the queue object exists
            // for as long as the callback does. Posting moves the rest of the flow onto the main
            // thread.
            auto queue = queue_;
            ads::ConsentInformation::Update(parameters, [this, queue](std::optional<ads::FormError> error) {
                queue->Post([this, error] {
                    if (error)
                        ConsentFinish(Of(error));
                    else
                        ConsentLoadForm();
                });
            });
        },
        [this] { ConsentFinish(std::nullopt); });
}

// Serves both the first run and the refill after a form was shown. In the refill the completion
// has already been taken and the pause lifted, so a ConsentFinish from here changes nothing.
void CustomAdmob::ConsentLoadForm() {
    if (!ads::ConsentInformation::IsConsentFormAvailable()) {
        ConsentFinish(std::nullopt);
        return;
    }
    auto queue = queue_;
    ads::ConsentForm::Load([this, queue](std::unique_ptr<ads::ConsentForm> form,
                                         std::optional<ads::FormError> error) {
        // A lambda that owns a unique_ptr cannot be copied, which std::function requires. The
        // shared holder keeps the queued lambda copyable while the form still has one owner.
        auto held = std::make_shared<std::unique_ptr<ads::ConsentForm>>(std::move(form));
        queue->Post([this, held, error] {
            if (error || !*held) {
                ConsentFinish(Of(error));
                return;
            }
            // Stored before the status is looked at, so a form that is not required now is still
            // at hand for a later ConsentShowForm.
            _consentForm = std::move(*held);
            if (ads::ConsentInformation::GetConsentStatus() == ads::ConsentStatus::Required)
                ConsentShowForm();
            else
                ConsentFinish(std::nullopt);
        });
    });
}

void CustomAdmob::ConsentShowForm() {
    if (!_consentForm) {
        ConsentLoadForm();
        return;
    }
    auto queue = queue_;
    _consentForm->Show([this, queue](std::optional<ads::FormError> error) {
        queue->Post([this, error] {
            if (error) {
                ConsentFinish(Of(error));
                return;
            }
            // Finishing comes first, so the game resumes and the caller hears back without waiting
            // for the next form to load.
            ConsentFinish(std::nullopt);
            _consentForm.reset();
            // A shown form is spent; keep a fresh one for the privacy options.
            ConsentLoadForm();
        });
    });
}

// The common exit of the flow. An error is logged in debug mode and goes no further: the
// completion takes no argument.
void CustomAdmob::ConsentFinish(Error error) {
    if (error && debug) engine::log::Info(engine::text::Format("{0} {1}", error->first, error->second));
    // Only the flow that paused the game resumes it: the form kept for later must not unpause a
    // game that something else has paused since.
    if (std::exchange(consentPaused_, false)) engine::Time::SetTimeScale(1);
    // Runs after the time scale is restored, so the caller's code starts in a running game.
    // Emptying the field first keeps a second finish from calling it again.
    if (auto done = std::exchange(onConsentPopupClosed, nullptr)) done();
}

}  // namespace VornToolKit
