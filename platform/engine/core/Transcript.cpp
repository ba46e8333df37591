#include "platform/engine/core/Transcript.hpp"

#include <cmath>
#include <ostream>

namespace hunt {
namespace {

double Micro(double seconds) { return std::round(seconds * 1e6) / 1e6; }

}  // namespace

Transcript::Transcript(StampSource stamp) : stamp_(std::move(stamp)) {}

void Transcript::Add(std::string_view kind, Json fields) {
  const TranscriptStamp s = stamp_();
  Json record = Json::object();
  record["f"] = s.frame;
  record["t"] = Micro(s.gameTime);
  record["rt"] = Micro(s.realTime);
  record["utc"] = s.utc;
  record["k"] = std::string(kind);
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) record[key] = std::move(value);
  }
  if (sink_) *sink_ << Line(record) << '\n';
  if (keep_) records_.push_back(std::move(record));
}

std::string Transcript::Line(const Json& record) { return DumpJson(record); }

}  // namespace hunt
