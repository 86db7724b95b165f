#pragma once
// An event and an advert-revenue record to track, as in the real SDK. Invalid revenue or
// parameters are refused by their setter with an error and leave the record as it was.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::adjust {

using Parameters = std::vector<std::pair<std::string, std::string>>;

class AdjustEvent {
  public:
    explicit AdjustEvent(std::string eventToken) : eventToken_(std::move(eventToken)) {}
    void setRevenue(double amount, std::string currency);
    // A repeated key overwrites the value, with a warning.
    void addPartnerParameter(std::string key, std::string value);
    void addCallbackParameter(std::string key, std::string value);

    const std::string& eventToken() const { return eventToken_; }
    const std::optional<double>& revenue() const { return revenue_; }
    const std::string& currency() const { return currency_; }
    const Parameters& partnerParameters() const { return partner_; }
    const Parameters& callbackParameters() const { return callback_; }

  private:
    std::string eventToken_;
    std::optional<double> revenue_;
    std::string currency_;
    Parameters partner_, callback_;
};

class AdjustAdRevenue {
  public:
    // The source names the mediation ("admob_sdk", "applovin_max_sdk", "ironsource_sdk", ...).
    explicit AdjustAdRevenue(std::string source) : source_(std::move(source)) {}
    void setRevenue(double amount, std::string currency);
    void setAdImpressionsCount(int count) { impressions_ = count; }
    void setAdRevenueNetwork(std::string network) { network_ = std::move(network); }
    void setAdRevenueUnit(std::string unit) { unit_ = std::move(unit); }
    void setAdRevenuePlacement(std::string placement) { placement_ = std::move(placement); }

    const std::string& source() const { return source_; }
    const std::optional<double>& revenue() const { return revenue_; }
    const std::string& currency() const { return currency_; }
    const std::optional<int>& adImpressionsCount() const { return impressions_; }
    const std::string& network() const { return network_; }
    const std::string& unit() const { return unit_; }
    const std::string& placement() const { return placement_; }

  private:
    std::string source_;
    std::optional<double> revenue_;
    std::string currency_;
    std::optional<int> impressions_;
    std::string network_, unit_, placement_;
};

}  // namespace sdk::adjust
