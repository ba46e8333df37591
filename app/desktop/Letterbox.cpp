/*
 * Tries the window's full height first and falls back to its full width when the shape would then
 * be too wide.
 */
#include "app/desktop/Letterbox.hpp"

#include <algorithm>
#include <cstdint>

namespace hunt::app {

Letterbox Letterbox::Fit(PixelSize window, PixelSize aspect) {
  Letterbox box;
  if (window.width <= 0 || window.height <= 0) return box;
  if (aspect.width <= 0 || aspect.height <= 0) aspect = window;
  // Integer arithmetic, so that a window of the exact aspect has no bars.
  const int64_t wideByHeight = int64_t{window.height} * aspect.width / aspect.height;
  // A 1000x1000 window at 1280x720 gives 1777, too wide, so the box becomes 1000x562 with y = 219.
  if (wideByHeight <= window.width) {
    box.width = static_cast<int>(std::max<int64_t>(1, wideByHeight));
    box.height = window.height;
  } else {
    box.width = window.width;
    box.height = static_cast<int>(std::max<int64_t>(1, int64_t{window.width} * aspect.height / aspect.width));
  }
  box.x = (window.width - box.width) / 2;
  box.y = (window.height - box.height) / 2;
  return box;
}

}  // namespace hunt::app
