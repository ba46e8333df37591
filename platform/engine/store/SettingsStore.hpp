#pragma once
// SettingsStore: the persistent key-value store of the game's progress and the facade's counters.
//
// Keys map to one 32-bit integer, 32-bit float or string each. Changes stay in memory until a
// flush: the frame loop hands the newest state to a writer thread at the end of every frame that
// changed something, so that no frame waits for the disk, and flushes synchronously on focus loss
// and quit. An in-memory store serves tests and simulations.
//
//   Construction
//     InMemory()                          empty store that never touches the disk
//     Open(folder, fileName, sink)        file-backed store; loads <folder>/<fileName> if present
//     DefaultFolder(dataDirFlag)          --data-dir, else $XDG_DATA_HOME/hunt, else $HOME/.local/share/hunt
//   Values
//     SetInt / SetFloat / SetString       store a value, replacing whatever type the key held
//     GetInt / GetFloat / GetString       the value, or the fallback when missing or of another type
//     HasKey                              true when the key holds a value of any type
//     DeleteKey / DeleteAll               remove one key / every key
//   Persistence
//     dirty()                             something changed since the last flush
//     Flush()                             commit the changes now, after any background write
//     FlushInBackground()                 hand the changes to the writer thread; the observer hears
//                                         the flush at once. Never blocks: a hand-over that finds the
//                                         thread busy with the lock is tried again by the next call
//     Poll()                              report what the writer thread found (cheap when nothing;
//                                         never blocks either)
//   Reporting
//     SetObserver(fn)                     told of every set, delete, delete-all and flush
//     SetWarningSink(fn)                  corrupt files and failed writes; default: a line on stderr
//
// Invariants
//   - A key holds exactly one value of one type.
//   - A set that stores the value already held (same type, same bits) does not make the store dirty,
//     but the observer still hears of it: it records what the program did.
//   - The file on disk always holds a complete committed state: a flush writes <fileName>.tmp beside
//     it, fsyncs it, renames it over the file and fsyncs the folder. A crash at any point, a
//     background write included, leaves either the old or the new state; a leftover <fileName>.tmp
//     is discarded by Open.
//   - At most one background write is in flight; a newer state handed over replaces the one still
//     waiting. Flush() and destruction wait for the write in flight, so what was handed over is on
//     disk when they return.
//   - A failed flush leaves the previous file untouched and warns; a synchronous one keeps the store
//     dirty, and the next flush (of either kind) retries. The same failure is reported once until a
//     flush succeeds. A background failure is reported when the owner next polls or flushes.
//   - A file that cannot be understood (bad JSON, numbers out of range, another format) is moved
//     aside as <fileName>.corrupt-<UTC time>, never over an earlier one; the store starts empty and
//     dirty, so the next flush writes a good file. Keys written twice keep the last value, with a
//     warning. A file that cannot be read, or is not a regular file, or is larger than 16 MiB, is
//     left where it is and Open throws: starting empty would lose what it holds.
//   - Folders Open creates get rights 0700; the file gets 0600.
//   - Strings are UTF-8. Invalid sequences are written to the file as U+FFFD.
//   - Destruction does not flush unflushed changes: they are lost as in a crash; the owner flushes
//     on quit.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/store/SettingsEvent.hpp"

namespace hunt {

class SettingsStore {
 public:
  using Observer = std::function<void(const SettingsEvent&)>;
  using WarningSink = std::function<void(const std::string&)>;

  static SettingsStore InMemory();
  // Creates the folder when missing; throws std::runtime_error when it cannot or when the file
  // cannot be used (see above), and std::invalid_argument when fileName is not a plain file
  // name. A corrupt file is not an error:
  // it is reported to warningSink (stderr when empty), which the store keeps afterwards.
  static SettingsStore Open(const std::filesystem::path& folder, std::string_view fileName = "settings.json",
                            WarningSink warningSink = {});
  // Throws std::runtime_error naming what was missing when no folder can be determined.
  static std::filesystem::path DefaultFolder(const std::optional<std::filesystem::path>& dataDirFlag);

  SettingsStore(SettingsStore&&) noexcept;
  SettingsStore& operator=(SettingsStore&&) noexcept;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  ~SettingsStore();

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  bool dirty() const { return dirty_; }
  void Flush();
  void FlushInBackground();
  void Poll();

  void SetObserver(Observer observer);    // empty: no observer
  void SetWarningSink(WarningSink sink);  // empty: back to stderr

  // The file this store commits to; empty for an in-memory store.
  const std::filesystem::path& filePath() const { return filePath_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  // std::less<> lets lookups take a string_view without building a std::string.
  using Values = std::map<std::string, Value, std::less<>>;

  class BackgroundWriter;

  SettingsStore();

  template <typename T, typename Arg>
  void Set(std::string_view key, Arg value);
  void Notify(SettingsEvent::Kind kind, std::string_view key);
  void Warn(const std::string& message) const;
  void Report(const std::string& failure);

  void Load();
  void MoveAsideCorrupt(const std::string& reason);
  // What the writer thread found; without `wait`, left for the next poll if the thread holds the lock.
  void TakeWriterResult(bool wait);

  Values values_;
  bool dirty_ = false;
  bool retry_ = false;              // the newest state handed over failed to reach the disk
  std::filesystem::path filePath_;  // empty: in memory
  Observer observer_;
  WarningSink warningSink_;
  std::string lastFailure_;  // the failed-flush warning already given, to avoid one per frame
  SettingsEvent event_;      // reused for every notification
  std::string snapshot_;     // the serialised state, reused
  std::unique_ptr<BackgroundWriter> writer_;  // made by the first background flush
};

}  // namespace hunt
