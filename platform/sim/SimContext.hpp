#pragma once
// SimContext: what every simulated outside service is built with: the
// world's timeline, the device's network state, the transcript, its own
// random seed, and the dispatcher through which it calls back into the
// program (on the main thread, or from a worker thread as real SDKs do).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/text/Json.hpp"
#include "platform/sim/CallbackThread.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/SimSecrets.hpp"
#include "platform/sim/SimTimeline.hpp"

namespace hunt {

class MainThreadQueue;

// Delivers a service's callbacks. On the main thread they run at once; with
// callbacks from another thread they are collected during the frame's tick
// and run, in order, on the worker when the tick ends (Flush).
class CallbackDispatcher {
 public:
  explicit CallbackDispatcher(bool otherThread);
  bool otherThread() const { return worker_ != nullptr; }
  void Call(std::function<void()> callback);
  void Flush();

 private:
  std::unique_ptr<CallbackThread> worker_;
  std::vector<std::function<void()>> pending_;
};

// Identifiers and keys never appear in the clear in logs or transcripts:
// at most a short prefix ("ca-app…"), enough to tell units apart by eye.
// Simulators mask through SimContext::Masked, which also notes the value.
std::string MaskedId(std::string_view id);

struct SimContext {
  SimTimeline* timeline = nullptr;
  CallbackDispatcher* dispatcher = nullptr;
  MainThreadQueue* mainThread = nullptr;
  // The identifiers handed to the services; none in a bare test world.
  SimSecrets* secrets = nullptr;
  // The device's reachability now; while it is none, requests fail.
  std::function<NetworkState()> network;
  // Writes a transcript record (main thread only).
  std::function<void(std::string_view kind, Json fields)> record;
  // Full-screen content takes the application's focus while it shows.
  std::function<void(bool focused)> setFocus;
  bool fullscreenTakesFocus = true;
  uint64_t seed = 1;

  bool online() const { return !network || network() != NetworkState::None; }
  // An identifier or key the program handed a service, masked (and noted).
  std::string Masked(std::string_view id) const { return secrets ? secrets->Mask(id) : MaskedId(id); }
};

}  // namespace hunt
