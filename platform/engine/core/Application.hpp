#pragma once
// Application and QualitySettings: the application-wide switches of the
// engine's static API.
//
//   Application::targetFrameRate(), setTargetFrameRate(fps)   -1: platform default
//   Application::Quit()              takes effect after the current frame
//   Application::isFocused()
//   QualitySettings::vSyncCount(), setVSyncCount(n)           0: the target rules

namespace hunt {

class Application {
 public:
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static void Quit();
  static bool isFocused();
};

class QualitySettings {
 public:
  static int vSyncCount();
  static void setVSyncCount(int count);
};

}  // namespace hunt
