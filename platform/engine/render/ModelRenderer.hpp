#pragma once
// ModelRenderer: draws its object as one of the renderer's models built in
// code (an animal), posed from what the object does: its Animator's state
// and that state's time, and how fast its CharacterController moves it.
//
//   model                        the model's name ("Deer", "Wolf"); an unknown name draws nothing
//   material(), setMaterial(m)   the coat: the model's colours are shades of it
//   enabled                      a disabled renderer is not drawn
//
// Like MeshRenderer it has no per-frame hooks; headless runs draw nothing.

#include <string>
#include <utility>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Material.hpp"

namespace hunt {

class ModelRenderer final : public Behaviour {
 public:
  ModelRenderer() = default;
  ModelRenderer(const ModelRenderer&) = default;

  std::string model;

  const Material& material() const { return material_; }
  void setMaterial(Material material) { material_ = std::move(material); }

 private:
  Material material_;
};

}  // namespace hunt
