/*
 * Registers the fields of the profile structs under text keys, so that a file can be read into a
 * NetworkProfile, and checks the result before anyone uses it. LoadNetworkProfile drives this: it
 * copies the defaults, reads the file over the copy, then runs NetworkProfile::Check, which passes
 * on to the check of each format and script step. One failed check is enough to drop the whole
 * file in favour of the defaults. FormatKey ties the parts together, since its strings serve as
 * field keys, as report paths and as the names that script steps use.
 */
#include "sdk/adsim/NetworkProfile.h"

#include <typeinfo>

#include "engine/reflect/Reflect.h"
#include "sdk/standin/Profile.h"

namespace sdk::adsim {

// The keys given to r.Field are also spelled out by hand in the Check methods below, where they
// form the path of a reported problem. Rename a key in both places, or a report will point to a
// field that the file does not have.
VORN_REFLECT_AS(ErrorProfile, "AdErrorProfile") {
    r.Field("code", &ErrorProfile::code);
    r.Field("message", &ErrorProfile::message);
}

VORN_REFLECT_AS(FormatProfile, "AdFormatProfile") {
    r.Field("fillRate", &FormatProfile::fillRate);
    r.Field("latencyMin", &FormatProfile::latencyMin);
    r.Field("latencyMax", &FormatProfile::latencyMax);
    r.Field("failures", &FormatProfile::failures);
    r.Field("showFailureRate", &FormatProfile::showFailureRate);
    r.Field("showFailure", &FormatProfile::showFailure);
    r.Field("revenue", &FormatProfile::revenue);
    r.Field("precision", &FormatProfile::precision);
    r.Field("adSources", &FormatProfile::adSources);
    r.Field("watchTime", &FormatProfile::watchTime);
    r.Field("closeButtonAfter", &FormatProfile::closeButtonAfter);
    r.Field("height", &FormatProfile::height);
    r.Field("collapsible", &FormatProfile::collapsible);
}

VORN_REFLECT_AS(ScriptStep, "AdScriptStep") {
    r.Field("format", &ScriptStep::format);
    r.Field("on", &ScriptStep::on);
    r.Field("count", &ScriptStep::count);
    r.Field("fail", &ScriptStep::fail);
    r.Field("error", &ScriptStep::error);
    r.Field("latency", &ScriptStep::latency);
    r.Field("watchTime", &ScriptStep::watchTime);
    r.Field("rewardAfterClose", &ScriptStep::rewardAfterClose);
    r.Field("repeatCallbacks", &ScriptStep::repeatCallbacks);
}

VORN_REFLECT_AS(AdapterProfile, "AdAdapterProfile") {
    r.Field("name", &AdapterProfile::name);
    r.Field("ready", &AdapterProfile::ready);
    r.Field("description", &AdapterProfile::description);
}

VORN_REFLECT_AS(ConsentProfile, "AdConsentProfile") {
    r.Field("region", &ConsentProfile::region);
    r.Field("formAvailable", &ConsentProfile::formAvailable);
    r.Field("answer", &ConsentProfile::answer);
    r.Field("latency", &ConsentProfile::latency);
}

VORN_REFLECT_AS(NativeAssets, "AdNativeAssets") {
    r.Field("headline", &NativeAssets::headline);
    r.Field("body", &NativeAssets::body);
    r.Field("advertiser", &NativeAssets::advertiser);
    r.Field("callToAction", &NativeAssets::callToAction);
    r.Field("store", &NativeAssets::store);
    r.Field("price", &NativeAssets::price);
    r.Field("starRating", &NativeAssets::starRating);
    r.Field("icon", &NativeAssets::icon);
    r.Field("image", &NativeAssets::image);
    r.Field("adChoices", &NativeAssets::adChoices);
}

// The six format keys must equal what FormatKey returns, because Check builds its paths from that
// function: Format::AppOpen gives "/appOpen", then "/appOpen/fillRate".
VORN_REFLECT_AS(NetworkProfile, "AdNetworkProfile") {
    r.Field("workerThreadCallbacks", &NetworkProfile::workerThreadCallbacks);
    r.Field("initLatency", &NetworkProfile::initLatency);
    r.Field("adapters", &NetworkProfile::adapters);
    r.Field("country", &NetworkProfile::country);
    r.Field("consent", &NetworkProfile::consent);
    r.Field("interstitial", &NetworkProfile::interstitial);
    r.Field("rewarded", &NetworkProfile::rewarded);
    r.Field("appOpen", &NetworkProfile::appOpen);
    r.Field("banner", &NetworkProfile::banner);
    r.Field("mrec", &NetworkProfile::mrec);
    r.Field("native", &NetworkProfile::native);
    r.Field("nativeAssets", &NetworkProfile::nativeAssets);
    r.Field("script", &NetworkProfile::script);
}

namespace {
// Both Check loops walk this list, not the enum. A format added to the enum but not here would
// have its profile go unchecked, and a script step naming it would be refused.
constexpr Format kFormats[] = {Format::Interstitial, Format::Rewarded, Format::AppOpen,
                               Format::Banner,       Format::MRec,     Format::Native};
}

const char* FormatKey(Format format) {
    switch (format) {
        case Format::Interstitial: return "interstitial";
        case Format::Rewarded: return "rewarded";
        case Format::AppOpen: return "appOpen";
        case Format::Banner: return "banner";
        case Format::MRec: return "mrec";
        case Format::Native: return "native";
    }
    return "";
}

// The reference points into this profile, so it is valid only as long as the profile lives. A
// value outside the enum gets the interstitial profile, so there is a result on every path.
const FormatProfile& NetworkProfile::format(Format f) const {
    switch (f) {
        case Format::Interstitial: return interstitial;
        case Format::Rewarded: return rewarded;
        case Format::AppOpen: return appOpen;
        case Format::Banner: return banner;
        case Format::MRec: return mrec;
        case Format::Native: return native;
    }
    return interstitial;
}

void FormatProfile::Check(standin::ProfileChecks& c, const std::string& at) const {
    c.Fraction(fillRate, at + "/fillRate");
    c.Fraction(showFailureRate, at + "/showFailureRate");
    c.AtLeastZero(latencyMin, at + "/latencyMin");
    // Equal bounds pass and give a range of one value; 2 with 1.5 fails. Together with the check
    // on latencyMin this also keeps latencyMax from being negative.
    c.Require(latencyMax >= latencyMin, at + "/latencyMax", "must not be below latencyMin");
    // A failed load picks its error from this list, so an empty list would leave nothing to pick.
    c.Require(!failures.empty(), at + "/failures", "needs at least one error");
    c.AtLeastZero(revenue, at + "/revenue");
    c.Require(!adSources.empty(), at + "/adSources", "needs at least one ad source");
    c.AtLeastZero(watchTime, at + "/watchTime");
    c.AtLeastZero(closeButtonAfter, at + "/closeButtonAfter");
    c.AtLeastZero(height, at + "/height");
}

// The three times of a step have no check here: their default is -1, which a lower bound of zero
// would not let through.
void ScriptStep::Check(standin::ProfileChecks& c, const std::string& at) const {
    bool known = false;
    // The comparison is exact, including case: "appOpen" is known, "AppOpen" and "app open" are
    // not.
    for (Format f : kFormats) known = known || format == FormatKey(f);
    c.Require(known, at + "/format", "names no format: \"" + format + "\"");
    c.Require(on == "load" || on == "show", at + "/on", "expected \"load\" or \"show\"");
    // Loads and shows are counted from 1, so a step with 0 could not stand for any of them.
    c.Require(count >= 1, at + "/count", "expected 1 or more");
}

void NetworkProfile::Check(standin::ProfileChecks& c) const {
    c.AtLeastZero(initLatency, "/initLatency");
    c.AtLeastZero(consent.latency, "/consent/latency");
    c.Require(consent.answer == "consent" || consent.answer == "reject", "/consent/answer",
              "expected \"consent\" or \"reject\"");
    // Each format gets its own prefix, so the same rule reports "/banner/height" for one and
    // "/native/height" for another.
    for (Format f : kFormats) format(f).Check(c, std::string("/") + FormatKey(f));
    // The index in the path counts from 0, as JSON pointers do: a bad third step is reported under
    // "/script/2".
    for (std::size_t i = 0; i < script.size(); ++i)
        script[i].Check(c, "/script/" + std::to_string(i));
}

NetworkProfile LoadNetworkProfile(const std::string& path, const NetworkProfile& defaults) {
    // Reading goes into a copy, so a file that fails halfway or breaks a rule leaves `defaults`
    // untouched for the return at the end.
    NetworkProfile profile = defaults;
    // The checks run only after a successful read. A failed read and a failed check both end at
    // ReportDefaults, so the caller gets a usable profile either way and no error value.
    if (standin::ReadProfile(path, &profile, typeid(NetworkProfile))) {
        standin::ProfileChecks checks(path);
        profile.Check(checks);
        if (checks.ok()) return profile;
    }
    standin::ReportDefaults(path);
    return defaults;
}

}  // namespace sdk::adsim
