/*
 * Plays effects as one-shots, so overlapping calls mix instead of cutting each other off, with one
 * shared instance as the entry point.
 */
#include "game/menus/soundManager.hpp"

#include "platform/engine/core/GameObject.hpp"

namespace hunt {

void soundManager::Awake() {
  // Comparing with this lets the current instance pass; a second object leaves before it can
  // replace instance.
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
}

void soundManager::Click() {
  if (click && source) source->PlayOneShot(click);
}

void soundManager::playSound(const AudioClip& clip) {
  if (clip && source) source->PlayOneShot(clip);
}

void soundManager::WhooshSound() {
  if (Whoosh && audioSource) audioSource->PlayOneShot(Whoosh);
}

void soundManager::SwooshSound() {
  if (SwipeSound && audioSource) audioSource->PlayOneShot(SwipeSound);
}

void soundManager::starSound() {
  if (Star && audioSource) audioSource->PlayOneShot(Star);
}

}  // namespace hunt
