#pragma once
// ScreenAds: the ads the simulated world has on screen now, as the renderer
// draws them: its banners and medium rectangles where the game placed them,
// and the full-screen ad over everything, with how long it has played.
//
//   ScreenAdsOf(engine, out)   none when the engine has no outside world

#include <vector>

#include "platform/render/Renderer.hpp"

namespace hunt {
class Engine;
}

namespace hunt::app {

void ScreenAdsOf(Engine& engine, std::vector<ScreenAd>& out);

}  // namespace hunt::app
