#pragma once
// The device layer as game and service code reads it. Every call reaches the
// running engine's DeviceSystem; see DeviceSystem.hpp for the records and
// rules.
//
//   Device
//     internetReachability()             the kind of link, not whether the internet answers
//     platform()                         "android"
//     ShowToast(message, duration)       short unless asked; `toast` record
//     orientation()                      how the device is held
//     SetReachability(r), ScheduleReachability(at, r), SetOrientation(o)
//     SetFocus(hasFocus), Background(seconds)
//                                        the world's side: profiles, scripts, tests
//   Screen
//     width(), height(), SetResolution(w, h)            pixels; 1280x720 at start
//     orientation(), setOrientation(o)
//     sleepTimeout(), setSleepTimeout(t)                SleepTimeout::NeverSleep ...
//   AndroidJavaClass(name)
//     CallStatic(method, args...)        `native` record; returns nothing
//     CallStatic<R>(method, args...)     the same, returning R{} (the simulated class has no answers)
//
// Arguments of a static call are recorded with it: booleans, numbers and
// strings.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/device/DeviceSystem.hpp"
#include "platform/engine/text/Json.hpp"

namespace hunt {

class Device {
 public:
  static NetworkReachability internetReachability();
  static std::string_view platform();
  static void ShowToast(std::string_view message, ToastDuration duration = ToastDuration::Short);
  static ScreenOrientation orientation();

  static void SetReachability(NetworkReachability r);
  static void ScheduleReachability(double at, NetworkReachability r);
  static void SetOrientation(ScreenOrientation o);
  static void SetFocus(bool hasFocus);
  static void Background(double seconds);
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
  static ScreenOrientation orientation();
  static void setOrientation(ScreenOrientation o);
  static int sleepTimeout();
  static void setSleepTimeout(int timeout);
};

class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string_view className) : className_(className) {}

  template <class R = void, class... Args>
  R CallStatic(std::string_view method, const Args&... args) const {
    Json list = Json::array();
    (list.push_back(Argument(args)), ...);
    Call(method, list);
    if constexpr (!std::is_void_v<R>) return R{};
  }

  const std::string& className() const { return className_; }

 private:
  template <class T>
  static Json Argument(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double>) {
      return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
      return Json(JsonFloat(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return Json(std::string(std::string_view(value)));
    } else {
      static_assert(!sizeof(T), "a native call takes booleans, numbers and strings");
    }
  }

  void Call(std::string_view method, const Json& args) const;

  std::string className_;
};

}  // namespace hunt
