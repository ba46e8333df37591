#pragma once
// SoundRecipe: a short recipe a sound is synthesized from at start, so the
// game needs no sound files: a tone that glides (or a tune of notes, each
// with the envelope afresh) mixed with low-passed noise, under an attack and
// an exponential decay, faded out at its end.
//
//   Synthesize(recipe, seconds, rate)   mono samples in [-1, 1], deterministic

#include <cstdint>
#include <vector>

namespace hunt {

struct SoundRecipe {
  float toneFrom = 0;        // Hz at the start (0: no tone)
  float toneTo = 0;          // Hz at the end (0: toneFrom throughout)
  std::vector<float> notes;  // Hz of a tune's notes, in equal shares of the length (0: a rest)
  float noise = 0;           // share of the noise, 0 to 1
  float smoothing = 1;       // the noise's low pass, 0 (dull) to 1 (bright)
  float attack = 0.003f;     // seconds to full loudness
  float decay = 0;           // seconds for the loudness to fall to 1/e (0: it holds)
  float gain = 0.8f;
  uint32_t seed = 1;
};

std::vector<float> Synthesize(const SoundRecipe& recipe, float seconds, int rate);

}  // namespace hunt
