#pragma once
// MeshRenderer: draws its object's mesh with one material. The material slot
// is what game code changes (a rifle's look); the mesh is content's.
//
//   mesh                         the primitive and its size (Mesh.hpp)
//   material(), setMaterial(m)   the slot; none draws with the default material
//   enabled                      a disabled renderer is not drawn
//
// It has no per-frame hooks: holding one costs nothing per frame. A renderer
// draws its object at the transform's world pose and lossy scale.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/render/Mesh.hpp"
#include "platform/engine/ui/Material.hpp"

namespace hunt {

class MeshRenderer final : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;

  Mesh mesh;

  const Material& material() const { return material_; }
  void setMaterial(Material material) { material_ = std::move(material); }

 private:
  Material material_;
};

}  // namespace hunt
