#pragma once
// Zentavo_AppsFlyer: the attribution service: started once the primary
// remote configuration has settled (so test mode is known), told about every
// paid ad of both providers, given the messaging token for uninstall
// measurement, and the conversion-data listener.
//
//   Instance()                        the component on a scene object, or a bare
//                                     instance that belongs to none (it refuses)
//   initAppsFlyer(firebaseAvailable)  start the service and its connectors
//   trackAdmobRevenue(value, adType), trackMaxRevenue(info)

#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/adnetwork/AdNetwork.hpp"
#include "platform/outside/mediation/Mediation.hpp"

namespace hunt {

class Zentavo_AppsFlyer : public Behaviour {
 public:
  static inline Ref<Zentavo_AppsFlyer> _Instance;
  static Zentavo_AppsFlyer& Instance();

  bool AppsFlyerInit_Sent = false;
  std::string AppsFlyerDevKey;
  std::string ItunesID;
  bool ObjAddedToScene = false;
  bool callbackNotSet = false;

  void Awake() override;
  void Update() override;

  void initAppsFlyer(bool firebaseAvailable);
  void trackAdmobRevenue(const AdValue& adValue, const std::string& adType);
  void trackMaxRevenue(const MediationAdInfo& info);
  void OnTokenReceived(const std::string& token);
  void AppsFlyerOnRequestResponse(int statusCode);

  // The conversion-data listener.
  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);

 private:
  bool Refuses();
};

}  // namespace hunt
