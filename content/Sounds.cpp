#include "content/Sounds.hpp"

#include "game/menus/soundManager.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt::content {

const GameClips& Clips() {
  static const GameClips clips;
  return clips;
}

void BuildSoundManager() {
  GameObject* o = GameObject::Create("soundManager");
  auto* sounds = o->AddComponent<soundManager>();
  const GameClips& c = Clips();
  sounds->source = o->AddComponent<AudioSource>();
  sounds->source->setPlayOnAwake(false);
  sounds->audioSource = o->AddComponent<AudioSource>();
  sounds->audioSource->setPlayOnAwake(false);
  sounds->audioListener = o->AddComponent<AudioListener>();
  sounds->click = c.click;
  sounds->Whoosh = c.whoosh;
  sounds->SwipeSound = c.swipe;
  sounds->Star = c.star;
}

}  // namespace hunt::content
