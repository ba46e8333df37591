#pragma once
// Material: a named drawing setting shared by everything drawn with it: a
// colour, a render queue (the draw order: higher draws later, over lower
// ones) and named float properties (a sky's "_Rotation").
//
//   Material(name, color, renderQueue)   a new material
//   operator bool                        false for none
//   name(), color(), setColor(), renderQueue(), setRenderQueue()
//   SetFloat(name, v), GetFloat(name), HasProperty(name)
//   Clone()                              a separate copy with the same values
//
// A handle, like an asset reference: copies share one material, so a change
// through any copy is seen by every holder (that is what changing a shared
// material's render queue means); setters are therefore const, like a
// pointer's. Equality is identity. On none, getters give the defaults
// (white, queue 2000, 0) and setters do nothing. Setting an existing float
// property does not allocate.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.hpp"

namespace hunt {

class Material {
 public:
  static constexpr int kDefaultRenderQueue = 2000;  // opaque geometry

  Material() = default;
  explicit Material(std::string name, Color color = Color::white(), int renderQueue = kDefaultRenderQueue);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  Color color() const { return data_ ? data_->color : Color::white(); }
  void setColor(Color color) const;
  int renderQueue() const { return data_ ? data_->renderQueue : kDefaultRenderQueue; }
  void setRenderQueue(int queue) const;

  void SetFloat(std::string_view property, float value) const;
  float GetFloat(std::string_view property) const;  // 0 when missing
  bool HasProperty(std::string_view property) const;

  Material Clone() const;

  friend bool operator==(const Material& a, const Material& b) { return a.data_ == b.data_; }

 private:
  struct Data {
    std::string name;
    Color color;
    int renderQueue = kDefaultRenderQueue;
    std::vector<std::pair<std::string, float>> floats;  // few per material: a flat list
  };
  std::shared_ptr<Data> data_;
};

}  // namespace hunt
