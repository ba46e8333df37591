#pragma once
// Sprite: a named picture an Image shows, with its size in pixels. A value
// handle: cheap to copy (the data is shared and never changes), and "none"
// when default-made.
//
//   Sprite(name, size)          a picture of `size` pixels
//   operator bool               false for none
//   name(), size(), rect()      "" and zero for none; rect() sits at the origin
//
// Two sprites are equal when they have the same name and size (none equals
// none); content names its pictures uniquely.

#include <memory>
#include <string>

#include "platform/math/Rect.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt {

class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, Vector2 size) : data_(std::make_shared<const Data>(Data{std::move(name), size})) {}

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const { return data_ ? data_->name : kNone; }
  Vector2 size() const { return data_ ? data_->size : Vector2::zero(); }
  Rect rect() const { return {Vector2::zero(), size()}; }

  friend bool operator==(const Sprite& a, const Sprite& b) {
    if (a.data_ == b.data_) return true;
    if (!a.data_ || !b.data_) return false;
    return a.data_->name == b.data_->name && a.data_->size == b.data_->size;
  }

 private:
  struct Data {
    std::string name;
    Vector2 size;
  };
  static inline const std::string kNone;
  std::shared_ptr<const Data> data_;
};

}  // namespace hunt
