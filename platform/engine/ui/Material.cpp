/*
 * Handles onto shared material data. Each accessor checks for none first, and float properties
 * live in a flat list searched by exact name.
 */
#include "platform/engine/ui/Material.hpp"

#include <algorithm>

namespace hunt {
namespace {
// name() returns a reference, so none needs a string that outlives the call.
const std::string kNoName;
}

Material::Material(std::string name, Color color, int renderQueue)
    : data_(std::make_shared<Data>(Data{std::move(name), color, renderQueue, {}})) {}

const std::string& Material::name() const { return data_ ? data_->name : kNoName; }

void Material::setColor(Color color) const {
  if (data_) data_->color = color;
}

void Material::setRenderQueue(int queue) const {
  if (data_) data_->renderQueue = queue;
}

void Material::SetFloat(std::string_view property, float value) const {
  if (!data_) return;
  // Overwrites in place when the name is found, which keeps each name in the list once; the append
  // below runs only after a full search.
  for (auto& [name, v] : data_->floats) {
    if (name == property) {
      v = value;
      return;
    }
  }
  data_->floats.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  if (!data_) return 0;
  for (const auto& [name, v] : data_->floats)
    if (name == property) return v;
  return 0;
}

bool Material::HasProperty(std::string_view property) const {
  return data_ && std::any_of(data_->floats.begin(), data_->floats.end(),
                              [property](const auto& p) { return p.first == property; });
}

Material Material::Clone() const {
  Material copy;
  // Copies the data itself, not the pointer, so later changes to either material do not reach the
  // other. Cloning none gives none.
  if (data_) copy.data_ = std::make_shared<Data>(*data_);
  return copy;
}

}  // namespace hunt
