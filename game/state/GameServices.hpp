#pragma once
// The game's side of its calls to the facade and the event-tracking
// helper: each one is skipped when that service does not exist, so the game
// plays on without them.
//
//   LogEvent(name)                         the facade's parameterless event
//   LogProgression(status, type, level, reason)   the helper's level progression
//   SetAdContext(context)                  the helper's advertising context before an ad

#include <string>

#include "services/analytics/ByteBrewHelper.hpp"
#include "services/analytics/DataSetter.hpp"
#include "services/facade/Zentavo.hpp"

namespace hunt::game {

enum class AdContext { Gameplay, MainMenu };

inline void LogEvent(const std::string& name) {
  if (Zentavo* z = Zentavo::Instance()) z->logEvent(name);
}

inline void LogProgression(FirebaseManager::LevelStatus status, FirebaseManager::LevelType type, int level,
                           FirebaseManager::LevelFailReason reason) {
  if (ByteBrewHelper* b = ByteBrewHelper::Instance()) b->logLevelProgression(status, type, level, reason);
}

inline void SetAdContext(AdContext context) {
  ByteBrewHelper* b = ByteBrewHelper::Instance();
  if (!b) return;
  if (context == AdContext::Gameplay) {
    b->SetByteBrewData(DataSetter::GAME_PLAY_AD_DETAIL, DataSetter::GAME_PLAY, DataSetter::GAME_PLAY, "");
  } else {
    b->SetByteBrewData(DataSetter::MAIN_MENU_AD_DETAIL, DataSetter::MAIN_MENU, DataSetter::MAIN_MENU, "");
  }
}

}  // namespace hunt::game
