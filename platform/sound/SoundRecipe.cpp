/*
 * Renders a recipe sample by sample: it picks the frequency, advances tone and noise, shapes their
 * mix with one envelope, then clamps. Phase, generator state and filtered noise carry over between
 * samples, so the loop must run in order.
 */
#include "platform/sound/SoundRecipe.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hunt {

std::vector<float> Synthesize(const SoundRecipe& r, float seconds, int rate) {
  const size_t count = seconds > 0 && rate > 0 ? static_cast<size_t>(seconds * static_cast<float>(rate)) : 0;
  std::vector<float> out(count);
  const float dt = 1.0f / static_cast<float>(std::max(rate, 1));
  const float fade = 0.005f;  // no click at the end
  // With 100 samples and 3 notes each note gets 33, and sample 99 works out as note 3, which the
  // lookup below clamps to the last one, 2. The minimum of 1 avoids dividing by zero when notes
  // outnumber samples.
  const size_t perNote = r.notes.empty() ? count : std::max<size_t>(1, count / r.notes.size());
  uint32_t state = r.seed ? r.seed : 1;
  float filtered = 0, phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    const size_t note = i / perNote;
    const float local = static_cast<float>(i % perNote) * dt;  // time since the note began
    float frequency = r.toneFrom;
    if (!r.notes.empty()) {
      frequency = r.notes[std::min(note, r.notes.size() - 1)];
    } else if (r.toneTo > 0 && seconds > 0) {
      frequency = r.toneFrom + (r.toneTo - r.toneFrom) * (t / seconds);
    }
    // Accumulating the phase, rather than deriving it from t, keeps the wave continuous while the
    // frequency glides or changes.
    phase += 2 * std::numbers::pi_v<float> * frequency * dt;
    if (phase > 2 * std::numbers::pi_v<float>) phase -= 2 * std::numbers::pi_v<float>;
    const float tone = frequency > 0 ? std::sin(phase) : 0.0f;
    state = state * 1664525u + 1013904223u;  // a fixed generator: the same sound on every machine
    // The upper 24 bits fit a float exactly and map to [-1, 1).
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    filtered += r.smoothing * (white - filtered);
    float envelope = r.attack > 0 ? std::min(1.0f, local / r.attack) : 1.0f;
    if (r.decay > 0) envelope *= std::exp(-local / r.decay);
    envelope *= std::min(1.0f, (seconds - t) / fade);
    const float mix = (1 - r.noise) * tone + r.noise * filtered;
    out[i] = std::clamp(r.gain * envelope * mix, -1.0f, 1.0f);
  }
  return out;
}

}  // namespace hunt
