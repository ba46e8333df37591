/*
 * Rebuilds the renderer's list of ads from the simulated world, banners first and the full-screen
 * ad last.
 */
#include "app/ScreenAds.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/sim/OutsideWorld.hpp"

namespace hunt::app {

void ScreenAdsOf(Engine& engine, std::vector<ScreenAd>& out) {
  out.clear();
  auto* world = engine.FindSystem<OutsideWorld>();
  if (!world) return;
  for (const BannerOnScreen& banner : world->BannersOnScreen()) {
    ScreenAd& ad = out.emplace_back();
    ad.kind = ScreenAd::Kind::Banner;
    ad.provider = banner.provider;
    ad.format = banner.format;
    ad.position = banner.position;
    ad.widthDp = banner.width;
    ad.heightDp = banner.height;
  }
  if (FullScreenAdControl* control = world->fullScreenAdOnScreen()) {
    // A control may exist with nothing showing, so its answer is tested as well. Played time is
    // the world's clock minus the opening time: opened at 12 s, with the clock at 17.5, gives 5.5.
    if (const auto shown = control->OnScreen()) {
      ScreenAd& ad = out.emplace_back();
      ad.kind = ScreenAd::Kind::FullScreen;
      ad.provider = shown->provider;
      ad.format = shown->format;
      ad.playedSeconds = world->timeline().now() - shown->openedAt;
      ad.lengthSeconds = shown->seconds;
      ad.rewarded = shown->rewarded;
    }
  }
}

}  // namespace hunt::app
