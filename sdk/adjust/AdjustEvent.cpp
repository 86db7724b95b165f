/*
 * Fills in the revenue and parameters of the records to track, rejecting bad input in the setters.
 * Both setRevenue methods share one check and both parameter setters share one add-or-overwrite
 * routine, so the same rules hold for either record and either list. A refusal logs an error and
 * returns before any field is touched.
 */
#include "sdk/adjust/AdjustEvent.h"

#include <algorithm>

#include "sdk/adjust/AdjustLog.h"

namespace sdk::adjust {
namespace {

// The real SDK's checks: a revenue needs a non-negative amount and a currency.
bool RevenueValid(double amount, const std::string& currency) {
    // Negated >= rather than amount < 0, so that NaN is refused too: a NaN compares false with
    // everything and would slip past a plain < test.
    if (!(amount >= 0)) {
        LogError("invalid revenue amount " + std::to_string(amount) + "; the revenue is not set");
        return false;
    }
    if (currency.empty()) {
        LogError("a revenue needs a currency; the revenue is not set");
        return false;
    }
    return true;
}

void AddParameter(Parameters& list, const char* kind, std::string key, std::string value) {
    if (key.empty() || value.empty()) {
        LogError(std::string(kind) + " parameter " +
                 (key.empty() ? "key" : "value for \"" + key + "\"") +
                 " is missing; the parameter is not added");
        return;
    }
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
    if (it == list.end()) return list.emplace_back(std::move(key), std::move(value)), void();
    LogWarning(std::string(kind) + " parameter \"" + key + "\" was overwritten");
    // The entry keeps its place in the list: adding a=1, b=2, then a=3 leaves a=3, b=2.
    it->second = std::move(value);
}

}  // namespace

void AdjustEvent::setRevenue(double amount, std::string currency) {
    if (!RevenueValid(amount, currency)) return;
    revenue_ = amount;
    currency_ = std::move(currency);
}

void AdjustEvent::addPartnerParameter(std::string key, std::string value) {
    AddParameter(partner_, "partner", std::move(key), std::move(value));
}

void AdjustEvent::addCallbackParameter(std::string key, std::string value) {
    AddParameter(callback_, "callback", std::move(key), std::move(value));
}

void AdjustAdRevenue::setRevenue(double amount, std::string currency) {
    if (!RevenueValid(amount, currency)) return;
    revenue_ = amount;
    currency_ = std::move(currency);
}

}  // namespace sdk::adjust
