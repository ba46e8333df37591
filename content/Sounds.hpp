#pragma once
// The game's sound clips (short generated stand-ins until real sounds come),
// the recipes their samples are synthesized from, and the application's
// sound manager object.

#include "platform/engine/audio/AudioClip.hpp"
#include "platform/sound/SoundBank.hpp"

namespace hunt::content {

struct GameClips {
  AudioClip click{"ui_click", 0.08f};
  AudioClip whoosh{"ui_whoosh", 0.4f};
  AudioClip swipe{"ui_swoosh", 0.35f};
  AudioClip star{"ui_star", 0.5f};
  AudioClip rifleFire{"rifle_fire", 0.9f};
  AudioClip boltStart{"rifle_bolt_start", 0.3f};
  AudioClip boltEnd{"rifle_bolt_end", 0.3f};
  AudioClip reloadStart{"rifle_reload_start", 0.5f};
  AudioClip reloadEnd{"rifle_reload_end", 0.4f};
  AudioClip hitFlesh{"hit_flesh", 0.3f};
  AudioClip hitFlesh2{"hit_flesh_2", 0.3f};
};

const GameClips& Clips();

// The menu's music: a tune the bank holds a few seconds of, looped.
inline constexpr const char* kMenuMusic = "menu_music";

// Every clip the game plays, synthesized from its recipe.
SoundBank BuildSoundBank(int rate = 48000);

// A root object "soundManager" with its two sources and the listener; the
// first one built becomes the application's and survives scene loads.
void BuildSoundManager();

}  // namespace hunt::content
