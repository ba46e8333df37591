/*
 * Turns a profile into device settings, a timeline, a callback dispatcher and the context that
 * links them, then drives them frame by frame. The constructor applies a default profile, so
 * BeginFrame always finds a dispatcher. Everything goes through Engine::current(), so an engine
 * must be current even during construction.
 */
#include "platform/outside/OutsideWorld.hpp"

#include "platform/device/DeviceSystem.hpp"

namespace hunt {
namespace {

NetworkReachability Reachability(NetworkState s) {
  switch (s) {
    case NetworkState::None: return NetworkReachability::NotReachable;
    case NetworkState::Carrier: return NetworkReachability::ReachableViaCarrierDataNetwork;
    case NetworkState::Wifi: return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  // Only a value outside the enumerators gets here, and it counts as offline.
  return NetworkReachability::NotReachable;
}

NetworkState StateOf(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return NetworkState::None;
    case NetworkReachability::ReachableViaCarrierDataNetwork: return NetworkState::Carrier;
    case NetworkReachability::ReachableViaLocalAreaNetwork: return NetworkState::Wifi;
  }
  return NetworkState::None;
}

}  // namespace

OutsideWorld::OutsideWorld() { Configure(Profile{}); }

OutsideWorld::~OutsideWorld() = default;

void OutsideWorld::Configure(const Profile& profile, uint64_t seed) {
  profile_ = profile;
  Engine& engine = Engine::current();

  DeviceSettings device;
  device.platform = profile.device.platform;
  device.network = Reachability(profile.device.network);
  for (const Profile::NetworkChange& c : profile.device.networkChanges)
    device.networkChanges.push_back({c.at, Reachability(c.network)});
  // Text that does not parse as an orientation falls back to LandscapeLeft.
  device.orientation = ParseScreenOrientation(profile.device.orientation).value_or(ScreenOrientation::LandscapeLeft);
  device.width = profile.device.screenWidth;
  device.height = profile.device.screenHeight;
  engine.System<DeviceSystem>().Configure(device);

  timeline_ = SimTimeline();
  timeline_.SetNow(engine.time().realtimeSinceStartup);
  dispatcher_ = std::make_unique<CallbackDispatcher>(profile.callbacks == Profile::Callbacks::OtherThread);
  context_ = SimContext{};
  context_.timeline = &timeline_;
  // Taken after dispatcher_ is replaced: the context does not own it, and a copy made before this
  // call would point at the destroyed dispatcher.
  context_.dispatcher = dispatcher_.get();
  context_.mainThread = &engine.mainThread();
  // Reads the device's reachability on each call, not the network the profile started with.
  context_.network = [] { return StateOf(Engine::current().System<DeviceSystem>().reachability()); };
  context_.record = [](std::string_view kind, Json fields) { Engine::current().Record(kind, std::move(fields)); };
  context_.setFocus = [](bool focused) { Engine::current().System<DeviceSystem>().SetFocus(focused); };
  context_.fullscreenTakesFocus = profile.device.fullscreenAdsTakeFocus;
  context_.seed = seed;
}

void OutsideWorld::BeginFrame() {
  timeline_.SetNow(Engine::current().time().realtimeSinceStartup);
  // Needs the clock set first, since what is due depends on it; flushing last lets callbacks
  // queued by due work go out in the same frame.
  timeline_.RunDue();
  dispatcher_->Flush();
}

}  // namespace hunt
