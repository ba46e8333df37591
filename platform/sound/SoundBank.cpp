/*
 * Keeps each clip's samples under its name and lends out pointers into that storage; adding a name
 * again replaces its samples.
 */
#include "platform/sound/SoundBank.hpp"

namespace hunt {

void SoundBank::Add(const std::string& name, const SoundRecipe& recipe, float seconds) {
  clips_[name] = Synthesize(recipe, seconds, rate_);
}

const std::vector<float>* SoundBank::Find(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace hunt
