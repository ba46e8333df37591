/*
 * Gives the attribution enums their lower-case text names.
 */
#include "platform/outside/attribution/Attribution.hpp"

namespace hunt {

// Any value other than MediationProvider reads "network_provider".
const char* AdRevenueSourceName(AdRevenueSource source) {
  return source == AdRevenueSource::MediationProvider ? "mediation_provider" : "network_provider";
}

// The argument is ignored because the enum has a single store.
const char* PurchaseStoreName(PurchaseStore) { return "platform_store"; }

const char* AutoLogPurchaseName(AutoLogPurchase option) {
  return option == AutoLogPurchase::AutoRenewableSubscriptions ? "subscriptions" : "in_app_purchases";
}

}  // namespace hunt
