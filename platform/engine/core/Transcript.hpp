#pragma once
// Transcript: the record of everything observable a run did, one JSON object
// per line (JSON Lines). Every record opens with the same envelope:
//   {"f":frame,"t":game_s,"rt":real_s,"utc":"ISO 8601","k":kind, ...fields}
// Fields keep the order they were written in, so equal runs give equal bytes.
// Times are rounded to the microsecond.
//
//   Begin(kind).Field(name, value)...   writes a record's text directly: no
//                                       JSON tree, no allocation once warm;
//                                       the record ends with the expression
//   Add(kind, fields)                   the same from a Json object
//   wanted()                            a sink or a check wants records; when
//                                       nothing does, records cost next to nothing
//   SetSink(out)                        every record as one line, as it ends
//   SetKeepInMemory(keep), records()    records kept as Json for checks (off by
//                                       default: only a caller that checks asks)
//   sinkFailed()                        the sink refused a write (a full disk)
//
// The envelope's stamp is formatted once for all the records of one moment
// (a frame, or the time after a pause without frames). Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/text/Json.hpp"
#include "platform/engine/text/JsonText.hpp"
#include "platform/engine/time/DateTime.hpp"

namespace hunt {

struct TranscriptTimes {
  uint64_t frame = 0;
  double gameTime = 0;
  double realTime = 0;
  friend bool operator==(const TranscriptTimes&, const TranscriptTimes&) = default;
};

class Transcript;

// One record being written. Each field name is written once, and none is
// one of the envelope's. Arrays and objects open with Open... and end with
// Close; values inside them are written with Item. When nothing wants the
// record, every call does nothing.
class TranscriptRecord {
 public:
  TranscriptRecord(const TranscriptRecord&) = delete;
  TranscriptRecord& operator=(const TranscriptRecord&) = delete;
  ~TranscriptRecord();

  explicit operator bool() const { return out_ != nullptr; }

  TranscriptRecord& Field(std::string_view name, std::string_view value) { return Name(name).Str(value); }
  TranscriptRecord& Field(std::string_view name, const char* value) { return Name(name).Str(value); }
  TranscriptRecord& Field(std::string_view name, const std::string& value) { return Name(name).Str(value); }
  TranscriptRecord& Field(std::string_view name, bool value) { return Name(name).Bool(value); }
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) TranscriptRecord& Field(std::string_view name,
                                                                                      I value) {
    return Name(name).Int(value);
  }
  TranscriptRecord& Field(std::string_view name, double value) { return Name(name).Num(value); }
  // A float writes its shortest text, as JsonFloat does.
  TranscriptRecord& Field(std::string_view name, float value) { return Name(name).Num(JsonFloat(value)); }
  TranscriptRecord& Field(std::string_view name, std::nullptr_t) { return Name(name).Null(); }
  TranscriptRecord& Field(std::string_view name, const Json& value);
  TranscriptRecord& OpenArray(std::string_view name) { return Name(name).Open('['); }
  TranscriptRecord& OpenObject(std::string_view name) { return Name(name).Open('{'); }

  TranscriptRecord& Item(std::string_view value) { return Next().Str(value); }
  TranscriptRecord& Item(const char* value) { return Next().Str(value); }
  TranscriptRecord& Item(const std::string& value) { return Next().Str(value); }
  TranscriptRecord& Item(bool value) { return Next().Bool(value); }
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) TranscriptRecord& Item(I value) {
    return Next().Int(value);
  }
  TranscriptRecord& Item(double value) { return Next().Num(value); }
  TranscriptRecord& Item(float value) { return Next().Num(JsonFloat(value)); }
  TranscriptRecord& Item(std::nullptr_t) { return Next().Null(); }
  TranscriptRecord& Item(const Json& value);
  TranscriptRecord& OpenArray() { return Next().Open('['); }
  TranscriptRecord& OpenObject() { return Next().Open('{'); }
  TranscriptRecord& Close();

 private:
  friend class Transcript;
  static constexpr int kMaxDepth = 15;

  TranscriptRecord(Transcript* transcript, std::string* out) : transcript_(transcript), out_(out) {}

  TranscriptRecord& Name(std::string_view name);
  TranscriptRecord& Next();
  TranscriptRecord& Str(std::string_view value) {
    if (out_) json_text::AppendString(*out_, value);
    return *this;
  }
  TranscriptRecord& Bool(bool value) {
    if (out_) *out_ += value ? "true" : "false";
    return *this;
  }
  template <class I>
  TranscriptRecord& Int(I value) {
    if (out_) json_text::AppendInteger(*out_, value);
    return *this;
  }
  TranscriptRecord& Num(double value) {
    if (out_) json_text::AppendNumber(*out_, value);
    return *this;
  }
  TranscriptRecord& Null() {
    if (out_) *out_ += "null";
    return *this;
  }
  TranscriptRecord& Open(char bracket);

  Transcript* transcript_;
  std::string* out_;  // null: nothing wants the record
  int depth_ = 0;     // open arrays and objects
  char closers_[kMaxDepth] = {};
  bool first_[kMaxDepth + 1] = {false};  // nothing written yet at that depth (0: the record's fields)
};

class Transcript {
 public:
  using TimeSource = std::function<TranscriptTimes()>;
  using UtcSource = std::function<DateTime()>;

  Transcript(TimeSource times, UtcSource utc);

  bool wanted() const { return sink_ != nullptr || keep_; }
  TranscriptRecord Begin(std::string_view kind);
  // Appends a record of `kind`; `fields` must be an object (or null for none).
  void Add(std::string_view kind, const Json& fields = nullptr);

  // The records kept so far, oldest first (none unless kept).
  const std::vector<Json>& records() const { return records_; }
  size_t size() const { return records_.size(); }
  // Writes every record, as it ends, as one line to `out` (null: none).
  void SetSink(std::ostream* out) { sink_ = out; }
  // Keeps records for checks from now on; off by default, so that long runs
  // hold nothing but the sink's buffer.
  void SetKeepInMemory(bool keep) { keep_ = keep; }
  bool keepsInMemory() const { return keep_; }
  // The sink failed a write since it was set (its stream went bad).
  bool sinkFailed() const { return sinkFailed_; }

  static std::string Line(const Json& record);

 private:
  friend class TranscriptRecord;

  void Stamp(std::string& out);
  void Commit(std::string& text);
  void AddSlow(std::string_view kind, const Json& fields);

  TimeSource times_;
  UtcSource utc_;
  std::ostream* sink_ = nullptr;
  bool keep_ = false;
  bool sinkFailed_ = false;

  bool stamped_ = false;
  TranscriptTimes stampTimes_;
  std::string stamp_;  // the envelope up to the kind's value: {"f":..,"utc":"..","k":

  // Records being written: one text per nesting level, since writing one
  // record's fields may write another record first.
  std::deque<std::string> open_;  // a deque: a nested record leaves the outer one's text in place
  int depth_ = 0;

  std::vector<Json> records_;
};

}  // namespace hunt
