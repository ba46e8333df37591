#pragma once
// AudioClip: a sound the game can play, known by its name and its length.
// A handle: copies share one immutable clip, so a source or a one-shot can
// hold it without copying the name; the default handle is "none".
//
//   AudioClip(name, lengthSeconds)   a clip (a negative length counts as 0)
//   if (clip) ...                    false for none, like the engine's null test
//   name(), length()                 "" and 0 for none
//   a == b                           the same clip (not merely the same name)

#include <memory>
#include <string>

namespace hunt {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, float lengthSeconds);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  float length() const { return data_ ? data_->length : 0.0f; }

  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

 private:
  struct Data {
    std::string name;
    float length;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace hunt
