/*
 * Collects the draw list and counts its views and items without drawing, so draw calls, terrain
 * chunks and triangles stay 0.
 */
#include "platform/render/NullRenderer.hpp"

namespace hunt {

void NullRenderer::Draw(Engine& engine, const Frame& frame) {
  collector_.Collect(engine, frame, list_);
  // The running frame count must survive the reset below.
  const uint64_t frames = stats_.frames + 1;
  stats_ = RenderStats{};
  stats_.frames = frames;
  stats_.views = static_cast<int>(list_.views.size());
  stats_.worldItems = static_cast<int>(list_.world.size());
  stats_.uiItems = static_cast<int>(list_.uiCount);
}

}  // namespace hunt
