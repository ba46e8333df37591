/*
 * Builds the simulated services from a profile and drives them once a frame. Configure tears down
 * the old set, sets up the device, then makes a fresh timeline, dispatcher and context, and last
 * the services that share them. BeginFrame moves the timeline's clock on, runs what is due and
 * flushes the dispatcher. Tearing down before building matters, because the services hold the
 * context and the dispatcher that Configure replaces.
 */
#include "platform/sim/OutsideWorld.hpp"

#include "platform/device/DeviceSystem.hpp"
#include "platform/sim/adnetwork/SimAdNetwork.hpp"
#include "platform/sim/analytics/SimAnalytics.hpp"
#include "platform/sim/attribution/SimAttribution.hpp"
#include "platform/sim/consent/SimConsent.hpp"
#include "platform/sim/consent/SimTrackingAuthorization.hpp"
#include "platform/sim/mediation/SimMediation.hpp"
#include "platform/sim/store/SimAppUpdate.hpp"
#include "platform/sim/store/SimStoreReview.hpp"
#include "platform/sim/tracking/SimEventTracking.hpp"

namespace hunt {
namespace {

NetworkReachability Reachability(NetworkState s) {
  switch (s) {
    case NetworkState::None:
      return NetworkReachability::NotReachable;
    case NetworkState::Carrier:
      return NetworkReachability::ReachableViaCarrierDataNetwork;
    case NetworkState::Wifi:
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

NetworkState StateOf(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable:
      return NetworkState::None;
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return NetworkState::Carrier;
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return NetworkState::Wifi;
  }
  return NetworkState::None;
}

}  // namespace

// A default profile is set up at once, so the accessors have services to dereference from the
// start; Configure needs a current Engine with a DeviceSystem.
OutsideWorld::OutsideWorld() { Configure(Profile{}); }

OutsideWorld::~OutsideWorld() { DropServices(); }

void OutsideWorld::DropServices() {
  // Services first: they hold the context and the dispatcher's worker.
  adNetwork_.reset();
  mediation_.reset();
  analytics_.reset();
  tracking_.reset();
  attribution_.reset();
  appUpdate_.reset();
  storeReview_.reset();
  consent_.reset();
  trackingAuthorization_.reset();
}

void OutsideWorld::Configure(const Profile& profile, uint64_t seed) {
  DropServices();
  profile_ = profile;
  Engine& engine = Engine::current();

  DeviceSettings device;
  device.platform = profile.device.platform;
  device.network = Reachability(profile.device.network);
  for (const Profile::NetworkChange& c : profile.device.networkChanges)
    device.networkChanges.push_back({c.at, Reachability(c.network)});
  // Text that names no orientation falls back to LandscapeLeft; Profile::Parse refuses such text,
  // but a profile built in code can hold it.
  device.orientation =
      ParseScreenOrientation(profile.device.orientation).value_or(ScreenOrientation::LandscapeLeft);
  device.width = profile.device.screenWidth;
  device.height = profile.device.screenHeight;
  engine.System<DeviceSystem>().Configure(device);

  timeline_ = SimTimeline();
  // The fresh timeline takes on the engine's present time, so a Configure in mid-run does not
  // begin from a clock at its default.
  timeline_.SetNow(engine.time().realtimeSinceStartup);
  dispatcher_ = std::make_unique<CallbackDispatcher>(profile.callbacks == Profile::Callbacks::OtherThread);
  context_ = SimContext{};
  context_.timeline = &timeline_;
  context_.dispatcher = dispatcher_.get();
  context_.mainThread = &engine.mainThread();
  // Asks the device at each call, so network changes during the run are seen.
  context_.network = [] { return StateOf(Engine::current().System<DeviceSystem>().reachability()); };
  context_.secrets = secrets_.get();
  // fields is this function's own copy, scrubbed before the engine records it. The raw pointer
  // stays good because Configure does not replace secrets_.
  context_.record = [secrets = secrets_.get()](std::string_view kind, Json fields) {
    secrets->Scrub(fields);
    Engine::current().Record(kind, fields);
  };
  context_.setFocus = [](bool focused) { Engine::current().System<DeviceSystem>().SetFocus(focused); };
  context_.fullscreenTakesFocus = profile.device.fullscreenAdsTakeFocus;
  context_.seed = seed;

  adNetwork_ = std::make_unique<SimAdNetwork>(context_, profile_.adNetwork);
  mediation_ = std::make_unique<SimMediation>(context_, profile_.mediation);
  analytics_ = std::make_unique<SimAnalytics>(context_, profile_.analytics);
  tracking_ = std::make_unique<SimEventTracking>(context_, profile_.tracking);
  attribution_ = std::make_unique<SimAttribution>(context_, profile_.attribution);
  appUpdate_ = std::make_unique<SimAppUpdate>(context_, profile_.store);
  storeReview_ = std::make_unique<SimStoreReview>(context_, profile_.store);
  consent_ = std::make_unique<SimConsent>(context_, profile_.consent);
  trackingAuthorization_ =
      std::make_unique<SimTrackingAuthorization>(context_, profile_.trackingAuthorization);
}

AdNetwork& OutsideWorld::adNetwork() { return *adNetwork_; }
Mediation& OutsideWorld::mediation() { return *mediation_; }

bool OutsideWorld::ClickBanner(const std::string& format) {
  // The second provider is tried when the first returns false, so one tap counts for one provider
  // at most.
  return adNetwork_->ClickBanner(format) || mediation_->ClickBanner(format);
}

std::vector<BannerOnScreen> OutsideWorld::BannersOnScreen() {
  std::vector<BannerOnScreen> out = adNetwork_->BannersOnScreen();
  for (BannerOnScreen& b : mediation_->BannersOnScreen()) out.push_back(std::move(b));
  return out;
}

// The ad network wins if both have an ad up. Don't keep the pointer across Configure, which
// destroys both providers.
FullScreenAdControl* OutsideWorld::fullScreenAdOnScreen() {
  if (adNetwork_->control().OnScreen()) return &adNetwork_->control();
  if (mediation_->control().OnScreen()) return &mediation_->control();
  return nullptr;
}

void OutsideWorld::BeginFrame() {
  // The clock is set first, as it decides what is due; the flush comes last so callbacks raised by
  // those events go out in this same frame.
  timeline_.SetNow(Engine::current().time().realtimeSinceStartup);
  timeline_.RunDue();
  dispatcher_->Flush();
}

}  // namespace hunt
