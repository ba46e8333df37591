#pragma once
// Texture2D: a named image of width x height pixels, drawn by the immediate
// interface pass (a crosshair). A value handle: cheap to copy (the data is
// shared and never changes), and "none" when default-made.
//
//   Texture2D(name, width, height)
//   operator bool                     false for none
//   name(), width(), height()         "" and 0 for none
//
// Two textures are equal when they have the same name and size (none equals
// none).

#include <memory>
#include <string>

namespace hunt {

class Texture2D {
 public:
  Texture2D() = default;
  Texture2D(std::string name, int width, int height)
      : data_(std::make_shared<const Data>(Data{std::move(name), width, height})) {}

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const { return data_ ? data_->name : kNone; }
  int width() const { return data_ ? data_->width : 0; }
  int height() const { return data_ ? data_->height : 0; }

  friend bool operator==(const Texture2D& a, const Texture2D& b) {
    if (a.data_ == b.data_) return true;
    if (!a.data_ || !b.data_) return false;
    return a.data_->name == b.data_->name && a.data_->width == b.data_->width &&
           a.data_->height == b.data_->height;
  }

 private:
  struct Data {
    std::string name;
    int width = 0;
    int height = 0;
  };
  static inline const std::string kNone;
  std::shared_ptr<const Data> data_;
};

}  // namespace hunt
