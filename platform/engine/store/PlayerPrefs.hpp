#pragma once
// PlayerPrefs: the engine's static API over the running engine's settings
// store. Writes stay in memory; the engine hands them to the store's writer
// thread at the end of a frame that changed something and on Save(), and
// flushes them durably before returning on focus loss and on quit.

#include <string>
#include <string_view>

namespace hunt {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace hunt
