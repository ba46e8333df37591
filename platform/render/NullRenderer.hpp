#pragma once
// NullRenderer: the backend for runs without graphics. It gathers each frame
// exactly as a drawing backend would (so what a frame would show can be
// checked headless, without a GL context) and draws nothing.
//
//   list()     the last frame's DrawList
//   stats()    views, primitives and interface items it would have drawn

#include "platform/render/DrawList.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneCollector.hpp"

namespace hunt {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(AnimalModels models = AnimalModels::BuiltIn()) : collector_(std::move(models)) {}

  std::string name() const override { return "null"; }
  using Renderer::Draw;
  void Draw(Engine& engine, const Frame& frame) override;
  const DrawList& list() const { return list_; }

 private:
  SceneCollector collector_;
  DrawList list_;
};

}  // namespace hunt
