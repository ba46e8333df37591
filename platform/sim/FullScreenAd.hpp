#pragma once
// FullScreenAdControl: the hand a test or a scenario script has on the
// full-screen ad a simulated provider has on screen now, standing in for the
// player in front of the phone. Each simulated ad provider offers one.
//
//   OnScreen()   the ad on screen (provider, format, masked unit), if any
//   Watch()      the player watches it to its end: reward by the provider's reward rule, then closed
//   Close()      the player closes it early: closed, no reward
//   Click()      the player taps it: clicked; it stays on screen
//   Fail()       it fails while on screen: reported as a failure to show, no close, no reward
//
// Invariants:
//  - Each returns false, and does nothing, when no ad is on screen (an ad is on
//    screen from its opened event until its close or failure).
//  - Watch, Close and Fail end the ad: once one of them returned true, every
//    later command on that ad returns false, and the ad no longer ends by
//    itself. The effects arrive in the simulated world's next pass, like any
//    other event of the provider.
//  - Safe from any thread; commands made off the main thread take effect
//    through the main-thread hand-over queue.

#include <optional>
#include <string>

namespace hunt {

struct FullScreenAdOnScreen {
  std::string provider;  // "network" or "mediation"
  std::string format;    // "interstitial", "rewarded", "rewarded_interstitial", "app_open"
  std::string unit;      // masked, as in the transcript
  // For whatever draws it: when it opened (real time since start), how long
  // it plays by itself, and whether it pays a reward.
  double openedAt = 0;
  double seconds = 0;
  bool rewarded = false;
};

// A banner or medium rectangle showing now, for whatever draws the screen.
struct BannerOnScreen {
  std::string provider;  // "network" or "mediation"
  std::string format;    // "banner" or "mrec"
  std::string position;  // the SDK's position name: "TopRight", "Bottom", "Centered", ...
  int width = 320;       // density-independent pixels
  int height = 50;
};

class FullScreenAdControl {
 public:
  virtual ~FullScreenAdControl() = default;
  virtual std::optional<FullScreenAdOnScreen> OnScreen() const = 0;
  virtual bool Watch() = 0;
  virtual bool Close() = 0;
  virtual bool Click() = 0;
  virtual bool Fail() = 0;
};

}  // namespace hunt
