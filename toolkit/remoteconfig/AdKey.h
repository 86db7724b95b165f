#pragma once
// Unit-id overrides of one ad network, delivered as JSON by the remote values "admob_key" and
// "applovin_key". A non-empty member replaces the unit id of the settings.
#include <optional>
#include <string>
#include <string_view>

namespace VornToolKit {

struct AdKey {
    std::string banner_id, interstitial_id, rewarded_id, app_open_id, native_id, mrec_id;
};

// Missing members stay empty and unknown ones are ignored. Nothing, with `error` saying what is
// wrong, when the text is not a JSON object or a member is not text.
std::optional<AdKey> ParseAdKey(std::string_view json, std::string& error);

}  // namespace VornToolKit
