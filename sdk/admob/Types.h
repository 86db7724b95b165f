#pragma once
// Values the AdMob SDK hands out and takes in: errors, paid values, response information,
// adapter statuses, requests, the global request configuration and sizes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk::admob {

// Information about one ad source the mediation tried; the loaded one names who served.
struct AdapterResponseInfo {
    std::string adapter_class_name;
    std::string ad_source_name;  // e.g. "AdMob Network", "Meta Audience Network"
    std::string ad_source_id;
    std::int64_t latency_millis = 0;
    std::string ToString() const;
};

struct ResponseInfo {
    std::string response_id;
    std::string mediation_adapter_class_name;
    std::vector<AdapterResponseInfo> adapter_responses;
    AdapterResponseInfo loaded_adapter_response_info;
    std::string ToString() const;
};

struct AdError {
    static constexpr const char* kDomain = "com.google.android.gms.ads";
    int code = 0;  // 0 internal, 1 invalid request, 2 network, 3 no fill, ...
    std::string domain = kDomain;
    std::string message;
    ResponseInfo response_info;
    std::string ToString() const;
};
using LoadAdError = AdError;

enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
// Member name of a precision ("Unknown", "Estimated", "PublisherProvided", "Precise").
const char* PrecisionName(AdValuePrecision precision);

struct AdValue {
    std::string currency_code = "USD";
    AdValuePrecision precision_type = AdValuePrecision::Unknown;
    std::int64_t value_micros = 0;
};

struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

enum class AdapterState { NotReady = 0, Ready = 1 };
const char* AdapterStateName(AdapterState state);

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
    int latency_millis = 0;
};

struct AdapterInitializationStatus {
    // Mediation adapter class name → its status, in name order.
    std::map<std::string, AdapterStatus> adapter_status_map;
};

// Extras are per mediation adapter class; the adapter the stand-in reads is the AdMob one.
struct AdRequest {
    static constexpr const char* kAdMobAdapter = "com.google.ads.mediation.admob.AdMobAdapter";
    std::map<std::string, std::map<std::string, std::string>> extras;
    std::vector<std::string> keywords;
    std::string content_url;

    void add_extra(const std::string& adapter, const std::string& key, const std::string& value) {
        extras[adapter][key] = value;
    }
    // The AdMob adapter's extras.
    void add_extra(const std::string& key, const std::string& value) {
        add_extra(kAdMobAdapter, key, value);
    }
    void add_keyword(const std::string& keyword) { keywords.push_back(keyword); }
    // The AdMob adapter's value for `key`, or empty.
    std::string extra(const std::string& key) const;
};

enum class MaxAdContentRating { Unspecified = 0, G, PG, T, MA };
enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };
enum class TagForUnderAgeOfConsent { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
    MaxAdContentRating max_ad_content_rating = MaxAdContentRating::Unspecified;
    TagForChildDirectedTreatment tag_for_child_directed_treatment =
        TagForChildDirectedTreatment::Unspecified;
    TagForUnderAgeOfConsent tag_for_under_age_of_consent = TagForUnderAgeOfConsent::Unspecified;
    std::vector<std::string> test_device_ids;
};

// Sizes are in density-independent pixels (dp); pixels = dp × dpi / 160 on the current device.
class AdSize {
  public:
    enum class Type { Standard, Smart, AnchoredAdaptive };
    static constexpr int kFullWidth = -1;

    AdSize(int width, int height) : width_(width), height_(height) {}
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    // Full screen width; 32, 50 or 90 dp high by screen height (as the real smart banner).
    static AdSize SmartBanner();
    // The anchored adaptive banner for the current orientation; kFullWidth: the screen's width.
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

    int width() const { return width_; }
    int height() const { return height_; }
    Type type() const { return type_; }

  private:
    AdSize(int width, int height, Type type) : width_(width), height_(height), type_(type) {}
    int width_;
    int height_;
    Type type_ = Type::Standard;
};

}  // namespace sdk::admob
