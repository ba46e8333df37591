#pragma once
// ScreenState: the screen's size in pixels, as the engine's cameras and
// interface pass read it. The engine holds it; the device layer writes it
// (its set-up, SetResolution, turns between portrait and landscape), so the
// engine never reaches up to the device for it.

namespace hunt {

struct ScreenState {
  int width = 1280;
  int height = 720;
};

}  // namespace hunt
