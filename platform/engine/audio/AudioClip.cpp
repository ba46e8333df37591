/*
 * Builds the data that clip handles share; a NaN length fails the comparison and becomes 0 too.
 */
#include "platform/engine/audio/AudioClip.hpp"

namespace hunt {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : data_(std::make_shared<const Data>(Data{std::move(name), lengthSeconds > 0 ? lengthSeconds : 0.0f})) {}

const std::string& AudioClip::name() const {
  // Static, so that the returned reference outlives the call.
  static const std::string kNone;
  return data_ ? data_->name : kNone;
}

}  // namespace hunt
