/*
 * Forwards the static device and screen calls to the current engine's DeviceSystem. No state is
 * held here, so what one class sets, the other can read back.
 */
#include "platform/device/Device.hpp"

#include "platform/engine/core/Engine.hpp"

namespace hunt {
namespace {

// The system is looked up on every call instead of being kept, so calls follow whichever engine is
// current. An engine must be current before any of these functions is used.
DeviceSystem& Phone() { return Engine::current().System<DeviceSystem>(); }

}  // namespace

NetworkReachability Device::internetReachability() { return Phone().reachability(); }
std::string_view Device::platform() { return Phone().platform(); }
void Device::ShowToast(std::string_view message, ToastDuration duration) {
  Phone().ShowToast(message, duration);
}
ScreenOrientation Device::orientation() { return Phone().orientation(); }
void Device::SetReachability(NetworkReachability r) { Phone().SetReachability(r); }
void Device::ScheduleReachability(double at, NetworkReachability r) { Phone().ScheduleReachability(at, r); }
void Device::SetOrientation(ScreenOrientation o) { Phone().SetOrientation(o); }
void Device::SetFocus(bool hasFocus) { Phone().SetFocus(hasFocus); }
void Device::Background(double seconds) { Phone().Background(seconds); }

int Screen::width() { return Phone().width(); }
int Screen::height() { return Phone().height(); }
void Screen::SetResolution(int width, int height) { Phone().SetResolution(width, height); }
// Device and Screen share one orientation: setting it through either changes what both report.
ScreenOrientation Screen::orientation() { return Phone().orientation(); }
void Screen::setOrientation(ScreenOrientation o) { Phone().SetOrientation(o); }
int Screen::sleepTimeout() { return Phone().sleepTimeout(); }
void Screen::setSleepTimeout(int timeout) { Phone().SetSleepTimeout(timeout); }

// Both forms of CallStatic end here, with args already packed as a JSON array in call order; the
// class name is added so the record identifies its target.
void AndroidJavaClass::Call(std::string_view method, const Json& args) const {
  Phone().CallStatic(className_, method, args);
}

}  // namespace hunt
