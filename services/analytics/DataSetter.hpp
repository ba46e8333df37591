#pragma once
// DataSetter: the fixed context strings the game hands to the event-tracking
// helper with its advertisement requests, and a few parameter keys and event
// names of the helper's records. One per application: the first one becomes
// Instance and survives scene loads; any later one destroys its own object.

#include <string>

#include "platform/engine/core/Behaviour.hpp"

namespace hunt {

class DataSetter : public Behaviour {
 public:
  static inline const std::string MAIN_MENU_AD_DETAIL = "mainmenu_ad_detail";
  static inline const std::string GAME_PLAY_AD_DETAIL = "gameplay_ad_detail";
  static inline const std::string ENVIRONMENT = "environment";
  static inline const std::string MAIN_MENU = "main_menu";
  static inline const std::string GAME_PLAY = "game_play";
  static inline const std::string LEVEL_ID = "level_ID";
  static inline const std::string REWARDEDAD = "RewardedAd";
  static inline const std::string INTERSTIALAD = "InterstialAd";

  static inline Ref<DataSetter> _Instance;
  static DataSetter* Instance() { return _Instance.get(); }

  void Awake() override;
};

}  // namespace hunt
