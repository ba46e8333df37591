/*
 * Builds each record as JSON text in a reused buffer and hands the finished line to the sink, the
 * in-memory list or both. Begin writes the envelope and returns a TranscriptRecord that appends
 * fields to that buffer; its destructor closes what is open and calls Commit. Records may nest but
 * must end in reverse order of their start, since depth_ picks the buffer. An inner record's line
 * therefore comes out before the outer one's.
 */
#include "platform/engine/core/Transcript.hpp"

#include <cmath>
#include <ostream>

namespace hunt {
namespace {

// For example, 1.23456789 s becomes 1234567.89, rounds to 1234568 and gives 1.234568.
double Micro(double seconds) { return std::round(seconds * 1e6) / 1e6; }

bool IsEnvelopeName(std::string_view name) {
  return name == "f" || name == "t" || name == "rt" || name == "utc" || name == "k";
}

}  // namespace

// ------------------------------------------------------------- a record

TranscriptRecord::~TranscriptRecord() {
  if (!out_) return;
  while (depth_ > 0) Close();
  transcript_->Commit(*out_);
}

TranscriptRecord& TranscriptRecord::Name(std::string_view name) {
  if (!out_) return *this;
  // At depth 0 first_ starts false, because the envelope is already written and even the first
  // field needs a comma.
  if (!first_[depth_]) *out_ += ',';
  first_[depth_] = false;
  json_text::AppendString(*out_, name);
  *out_ += ':';
  return *this;
}

TranscriptRecord& TranscriptRecord::Next() {
  if (!out_) return *this;
  if (!first_[depth_]) *out_ += ',';
  first_[depth_] = false;
  return *this;
}

TranscriptRecord& TranscriptRecord::Open(char bracket) {
  if (!out_) return *this;
  if (depth_ == kMaxDepth) {
    // Deeper than any record needs: written as null rather than malformed.
    *out_ += "null";
    return *this;
  }
  *out_ += bracket;
  // Remembers the matching bracket, so Close needs no argument and the destructor can end whatever
  // was left open.
  closers_[depth_] = bracket == '[' ? ']' : '}';
  first_[++depth_] = true;
  return *this;
}

TranscriptRecord& TranscriptRecord::Close() {
  if (!out_ || depth_ == 0) return *this;
  *out_ += closers_[--depth_];
  return *this;
}

TranscriptRecord& TranscriptRecord::Field(std::string_view name, const Json& value) {
  Name(name);
  if (out_) json_text::AppendValue(*out_, value);
  return *this;
}

TranscriptRecord& TranscriptRecord::Item(const Json& value) {
  Next();
  if (out_) json_text::AppendValue(*out_, value);
  return *this;
}

// ---------------------------------------------------------- the transcript

Transcript::Transcript(TimeSource times, UtcSource utc) : times_(std::move(times)), utc_(std::move(utc)) {}

void Transcript::Stamp(std::string& out) {
  const TranscriptTimes now = times_();
  // The UTC source is read only when the frame or one of the times has changed; records of the
  // same moment repeat the cached text.
  if (!stamped_ || now != stampTimes_) {
    stamped_ = true;
    stampTimes_ = now;
    stamp_.clear();
    stamp_ += "{\"f\":";
    json_text::AppendInteger(stamp_, now.frame);
    stamp_ += ",\"t\":";
    json_text::AppendNumber(stamp_, Micro(now.gameTime));
    stamp_ += ",\"rt\":";
    json_text::AppendNumber(stamp_, Micro(now.realTime));
    stamp_ += ",\"utc\":\"";
    utc_().AppendIso8601(stamp_);
    stamp_ += "\",\"k\":";
  }
  out += stamp_;
}

TranscriptRecord Transcript::Begin(std::string_view kind) {
  if (!wanted()) return TranscriptRecord(this, nullptr);
  // Buffers are added only when nesting goes deeper than before, then reused with their capacity.
  if (static_cast<size_t>(depth_) == open_.size()) open_.emplace_back();
  std::string& out = open_[static_cast<size_t>(depth_++)];
  out.clear();
  Stamp(out);
  json_text::AppendString(out, kind);
  return TranscriptRecord(this, &out);
}

void Transcript::Commit(std::string& text) {
  --depth_;
  // Closes the envelope's object, which Stamp opened.
  text += '}';
  if (keep_) records_.push_back(ParseJson(text, "transcript"));
  if (sink_) {
    text += '\n';
    sink_->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*sink_) sinkFailed_ = true;
  }
}

void Transcript::Add(std::string_view kind, const Json& fields) {
  if (!wanted()) return;
  if (fields.is_object()) {
    for (const auto& [key, value] : fields.items()) {
      // A field named like the envelope's replaces its value in place.
      if (IsEnvelopeName(key)) return AddSlow(kind, fields);
    }
  }
  TranscriptRecord record = Begin(kind);
  if (!fields.is_object()) return;
  for (const auto& [key, value] : fields.items()) record.Field(key, value);
}

// Builds the whole record as a Json object, so a field {"t":5} overwrites the game time instead of
// adding a second "t" key. It bypasses the open buffers and the cached stamp.
void Transcript::AddSlow(std::string_view kind, const Json& fields) {
  const TranscriptTimes now = times_();
  Json record = Json::object();
  record["f"] = now.frame;
  record["t"] = Micro(now.gameTime);
  record["rt"] = Micro(now.realTime);
  record["utc"] = utc_().ToIso8601();
  record["k"] = std::string(kind);
  for (const auto& [key, value] : fields.items()) record[key] = value;
  std::string text = Line(record);
  if (sink_) {
    text += '\n';
    sink_->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*sink_) sinkFailed_ = true;
  }
  // Comes last because the move empties record, which Line has to read first.
  if (keep_) records_.push_back(std::move(record));
}

std::string Transcript::Line(const Json& record) { return DumpJson(record); }

}  // namespace hunt
