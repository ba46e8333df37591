#pragma once
// Transcript: the record of everything observable a run did, one JSON object
// per line (JSON Lines). Every record opens with the same envelope:
//   {"f":frame,"t":game_s,"rt":real_s,"utc":"ISO 8601","k":kind, ...fields}
// Fields keep the order they were added in, so equal runs give equal bytes.
// Times are rounded to the microsecond.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/text/Json.hpp"

namespace hunt {

struct TranscriptStamp {
  uint64_t frame = 0;
  double gameTime = 0;
  double realTime = 0;
  std::string utc;
};

class Transcript {
 public:
  using StampSource = std::function<TranscriptStamp()>;

  explicit Transcript(StampSource stamp);

  // Appends a record of `kind`; `fields` must be an object (or null for none).
  void Add(std::string_view kind, Json fields = nullptr);

  const std::vector<Json>& records() const { return records_; }
  size_t size() const { return records_.size(); }
  // Writes every record, as it is added, as one line to `out` (null: none).
  void SetSink(std::ostream* out) { sink_ = out; }
  // Records are kept in memory for checks (the default); long unattended
  // runs can keep only the sink.
  void SetKeepInMemory(bool keep) { keep_ = keep; }

  static std::string Line(const Json& record);

 private:
  StampSource stamp_;
  std::vector<Json> records_;
  std::ostream* sink_ = nullptr;
  bool keep_ = true;
};

}  // namespace hunt
