/*
 * Supplies the game's sounds from one shared set of clips. BuildSoundBank synthesizes samples
 * under each clip's name, and BuildSoundManager hands the same clips to the manager object, so
 * both sides agree on names and lengths.
 */
#include "content/Sounds.hpp"

#include "game/menus/soundManager.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt::content {

// Built on the first call and kept until the program ends, so callers may hold the reference.
const GameClips& Clips() {
  static const GameClips clips;
  return clips;
}

SoundBank BuildSoundBank(int rate) {
  const GameClips& c = Clips();
  SoundBank bank(rate);
  // Takes the name and length from the clip itself, so a length changed in GameClips reaches the
  // samples too. The menu music has no clip there and is added directly, with its own name and
  // length.
  const auto add = [&bank](const AudioClip& clip, const SoundRecipe& recipe) {
    bank.Add(clip.name(), recipe, clip.length());
  };
  // Interface: a short tick, air moving past, a rising chime.
  add(c.click, {.toneFrom = 1800, .notes = {}, .noise = 0.3f, .decay = 0.015f, .gain = 0.5f});
  // Designated initializers must follow the order in which the recipe's fields are declared. Apart
  // from the click, the recipes that use noise each have a seed of their own, 2 to 10; give a new
  // one the next number.
  add(c.whoosh, {.notes = {},
                 .noise = 1,
                 .smoothing = 0.08f,
                 .attack = 0.15f,
                 .decay = 0.15f,
                 .gain = 0.6f,
                 .seed = 2});
  add(c.swipe,
      {.notes = {}, .noise = 1, .smoothing = 0.2f, .attack = 0.08f, .decay = 0.1f, .gain = 0.5f, .seed = 3});
  add(c.star, {.notes = {880, 1109, 1319, 1760}, .attack = 0.005f, .decay = 0.08f, .gain = 0.5f});
  // The rifle: a loud crack over a low thump, the bolt's two clacks, the
  // magazine's slide.
  add(c.rifleFire, {.toneFrom = 90,
                    .toneTo = 40,
                    .notes = {},
                    .noise = 0.7f,
                    .smoothing = 0.6f,
                    .attack = 0.001f,
                    .decay = 0.18f,
                    .gain = 1.0f,
                    .seed = 4});
  add(c.boltStart,
      {.notes = {600, 0}, .noise = 0.6f, .smoothing = 0.7f, .decay = 0.02f, .gain = 0.6f, .seed = 5});
  add(c.boltEnd,
      {.notes = {0, 450}, .noise = 0.6f, .smoothing = 0.7f, .decay = 0.02f, .gain = 0.6f, .seed = 6});
  add(c.reloadStart, {.toneFrom = 300,
                      .toneTo = 500,
                      .notes = {},
                      .noise = 0.5f,
                      .smoothing = 0.3f,
                      .decay = 0.2f,
                      .gain = 0.5f,
                      .seed = 7});
  add(c.reloadEnd,
      {.notes = {0, 700}, .noise = 0.5f, .smoothing = 0.6f, .decay = 0.03f, .gain = 0.6f, .seed = 8});
  // Hits: a dull thud.
  add(c.hitFlesh, {.toneFrom = 120,
                   .toneTo = 60,
                   .notes = {},
                   .noise = 0.5f,
                   .smoothing = 0.1f,
                   .decay = 0.06f,
                   .seed = 9});
  // A variant of the thud above: slightly lower, with a longer decay and another seed, so the two
  // hits do not sound identical.
  add(c.hitFlesh2, {.toneFrom = 100,
                    .toneTo = 50,
                    .notes = {},
                    .noise = 0.5f,
                    .smoothing = 0.08f,
                    .decay = 0.07f,
                    .seed = 10});
  // The menu's music: eight seconds of a calm tune in A minor.
  bank.Add(kMenuMusic,
           {.notes = {220, 262, 330, 262, 294, 349, 440, 349, 196, 247, 294, 247, 220, 262, 330, 440},
            .attack = 0.02f,
            .decay = 0.35f,
            .gain = 0.3f},
           8.0f);
  return bank;
}

void BuildSoundManager() {
  GameObject* o = GameObject::Create("soundManager");
  auto* sounds = o->AddComponent<soundManager>();
  const GameClips& c = Clips();
  sounds->source = o->AddComponent<AudioSource>();
  // Both sources stay silent until something is played on them.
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
