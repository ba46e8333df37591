#pragma once
// SoundBank: the samples of every clip the game plays, by clip name,
// synthesized once from their recipes.
//
//   SoundBank(rate)                   empty, at `rate` samples per second
//   Add(name, recipe, seconds)        synthesizes the clip's samples
//   Find(name)                        its samples, or null for a clip without a recipe

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/SoundRecipe.hpp"

namespace hunt {

class SoundBank {
 public:
  explicit SoundBank(int rate = 48000) : rate_(rate) {}

  int rate() const { return rate_; }
  void Add(const std::string& name, const SoundRecipe& recipe, float seconds);
  const std::vector<float>* Find(std::string_view name) const;

 private:
  int rate_;
  std::map<std::string, std::vector<float>, std::less<>> clips_;
};

}  // namespace hunt
