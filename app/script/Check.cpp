/*
 * Evaluates one script condition against the host and, for a report, explains what was expected
 * and what was found. Evaluate dispatches on the kind of condition; record, log and order
 * conditions go through Scan or ScanOrder, which keep their position and results between calls and
 * so rely on the record list only growing. Explain leaves that progress alone and reads again from
 * the mark. The condition is held by reference and must outlive the check.
 */
#include "app/script/Check.hpp"

#include <algorithm>
#include <cmath>

#include "app/script/Match.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"

namespace hunt::app {
namespace {

constexpr size_t kNearest = 3;  // records or log lines shown beside a failed record or log check

// The JSON form adds quotes and escapes, so text with line breaks still fits on one report line.
std::string Quoted(const std::string& s) { return DumpJson(Json(s)); }

std::string ShowScene(const SceneInfo& s) { return "scene " + ToString(s.buildIndex) + " " + Quoted(s.name); }

std::string ShowSceneRef(const SceneRef& s) {
  return s.byName() ? "scene " + Quoted(s.name) : "scene " + ToString(s.buildIndex);
}

bool IsLog(const Json& record) {
  auto k = record.find("k");
  return k != record.end() && *k == "log";
}

// A log record whose msg is missing or not a string reads as empty text, so a pattern that accepts
// empty text matches it.
std::string LogText(const Json& record) {
  auto msg = record.find("msg");
  return msg != record.end() && msg->is_string() ? msg->get<std::string>() : std::string();
}

// Colour channels as 8-bit steps: a channel matches within half a step, so
// a value written with three decimals of an 8-bit colour matches it.
constexpr float kChannelTolerance = 0.5f / 255.0f;

// Alpha counts only if the condition gave one. For example, 128/255 is about 0.50196: an expected
// 0.502 is off by 0.00004 and matches, while 129/255, about 0.50588, is off by 0.0039 and exceeds
// the tolerance of about 0.00196.
bool ColorMatches(const Color& found, const check::Color& c) {
  auto near = [](float a, float b) { return std::fabs(a - b) <= kChannelTolerance; };
  return near(found.r, c.expected.r) && near(found.g, c.expected.g) && near(found.b, c.expected.b) &&
         (!c.withAlpha || near(found.a, c.expected.a));
}

std::string ShowColor(const Color& color, bool withAlpha) {
  std::string out = ToString(color.r) + " " + ToString(color.g) + " " + ToString(color.b);
  return withAlpha ? out + " " + ToString(color.a) : out;
}

}  // namespace

// Only record and log conditions test single records here; order conditions have their own scan,
// and the rest match no record.
bool Check::Matches(const Json& record) const {
  if (const auto* r = std::get_if<check::Record>(&condition_.check)) return RecordMatches(record, r->pattern);
  if (const auto* l = std::get_if<check::Log>(&condition_.check))
    return IsLog(record) && l->text.Matches(LogText(record));
  return false;
}

// Returns the total since the mark, not just the new matches. With mark 10 and 14 records, the
// first call reads records 10 to 13; once a fifteenth arrives, the next call reads only record 14
// and adds to the same count.
int Check::Scan(const std::vector<Json>& records) {
  for (; scanned_ < records.size(); ++scanned_) {
    if (Matches(records[scanned_])) ++matches_;
  }
  return matches_;
}

// The size of orderAt_ is also the index of the pattern wanted next. A record fills at most one
// pattern, so two equal patterns need two records. Once all patterns are matched the scan stops
// and the answer stays true.
bool Check::ScanOrder(const std::vector<Json>& records, const check::Order& order) {
  // The earliest match of each pattern after the one before: if any
  // records are in order, these are.
  for (; scanned_ < records.size() && orderAt_.size() < order.patterns.size(); ++scanned_) {
    if (RecordMatches(records[scanned_], order.patterns[orderAt_.size()])) orderAt_.push_back(scanned_);
  }
  return orderAt_.size() == order.patterns.size();
}

// Clears the error first, so error() speaks of the latest call only. Fails means the condition
// does not hold at present and may hold on a later call; Error means the host could not supply the
// value to compare.
CheckState Check::Evaluate(ScriptHost& host) {
  error_.clear();
  auto verdict = [](bool holds) { return holds ? CheckState::Holds : CheckState::Fails; };
  return std::visit(
      Overloaded{
          [&](const check::Active& c) {
            const Result<bool> active = host.IsActiveInHierarchy(c.path);
            if (!active.ok()) {
              // The reason is kept although the state is Fails, so a non-empty error() does not by
              // itself mean Error.
              error_ = active.error();
              return CheckState::Fails;  // a missing object is neither active nor inactive
            }
            return verdict(active.value() == c.active);
          },
          [&](const check::Exists& c) { return verdict(host.HasObject(c.path) == c.exists); },
          [&](const check::Text& c) {
            const Result<std::string> text = host.TextOf(c.path);
            if (!text.ok()) {
              error_ = text.error();
              return CheckState::Error;
            }
            return verdict(c.expected.Matches(text.value()));
          },
          [&](const check::Pref& c) {
            const SettingValue v = host.ReadPref(c.key);
            // A condition without a value expects the key to be absent, which the host reports as
            // monostate.
            if (!c.value) return verdict(std::holds_alternative<std::monostate>(v));
            return verdict(ValueMatches(v, *c.value));
          },
          [&](const check::State& c) {
            const Result<GameValue> v = host.ReadState(c.field);
            if (!v.ok()) {
              error_ = v.error();
              return CheckState::Error;
            }
            return verdict(ValueMatches(v.value(), c.value));
          },
          [&](const check::Scene& c) {
            const SceneInfo s = host.ActiveScene();
            return verdict(c.scene.byName() ? s.name == c.scene.name : s.buildIndex == c.scene.buildIndex);
          },
          [&](const check::TimeScale& c) {
            double expected = 0;
            TryParseDouble(c.value.text, expected);
            // The host's scale is a float: widened to double, 0.1f is not exactly 0.1, and
            // NumbersEqual accepts the pair because they agree as floats.
            return verdict(NumbersEqual(static_cast<double>(host.TimeScale()), expected));
          },
          [&](const check::Record& c) {
            const int n = Scan(host.Records());
            // Some stays true after its first match, and None stays false after it. Count is
            // exact, so it can hold on one frame and fail on a later one when another matching
            // record arrives.
            switch (c.mode) {
              case check::Record::Mode::Some:
                return verdict(n > 0);
              case check::Record::Mode::None:
                return verdict(n == 0);
              case check::Record::Mode::Count:
                return verdict(n == c.count);
            }
            return CheckState::Fails;
          },
          [&](const check::Log& c) {
            const int n = Scan(host.Records());
            // With none set, a single matching line since the mark makes the check fail on all
            // later calls too.
            return verdict(c.none ? n == 0 : n > 0);
          },
          [&](const check::Quit&) { return verdict(host.QuitRequested()); },
          [&](const check::Order& c) { return verdict(ScanOrder(host.Records(), c)); },
          [&](const check::Color& c) {
            const Result<Color> color = host.ColorOf(c.path);
            if (!color.ok()) {
              error_ = color.error();
              return CheckState::Error;
            }
            return verdict(ColorMatches(color.value(), c));
          },
      },
      condition_.check);
}

// Being const, this neither uses nor advances the scan state, so it works whether or not Evaluate
// ran before. The records are counted afresh from the mark and may include some that arrived after
// the last evaluation.
CheckExplanation Check::Explain(ScriptHost& host) const {
  CheckExplanation e;
  const std::vector<Json>& records = host.Records();
  // A mark beyond the end of the list is pulled back to it, which leaves the loops below with
  // nothing to read.
  const size_t from = std::min(mark_, records.size());
  auto since = [&] { return mark_ == 0 ? std::string(" since the start") : std::string(" since the mark"); };
  std::visit(
      Overloaded{
          [&](const check::Active& c) {
            e.expected = "'" + c.path + "' " + (c.active ? "active" : "inactive") + " in the hierarchy";
            const Result<bool> active = host.IsActiveInHierarchy(c.path);
            e.found = !active.ok() ? active.error() : active.value() ? "active" : "inactive";
          },
          [&](const check::Exists& c) {
            e.expected = "an object '" + c.path + "'" + (c.exists ? "" : " to be missing");
            e.found = host.HasObject(c.path) ? "it exists" : "no such object in the loaded scenes";
          },
          [&](const check::Text& c) {
            e.expected = "text " + c.expected.Describe();
            const Result<std::string> text = host.TextOf(c.path);
            e.found = text.ok() ? Quoted(text.value()) : text.error();
          },
          [&](const check::Pref& c) {
            e.expected = c.key + " " +
                         (c.value ? (c.value->quoted ? Quoted(c.value->text) : c.value->text) : "absent");
            e.found = c.key + " " + Show(host.ReadPref(c.key));
          },
          [&](const check::State& c) {
            e.expected = c.field + " " + (c.value.quoted ? Quoted(c.value.text) : c.value.text);
            const Result<GameValue> v = host.ReadState(c.field);
            e.found = v.ok() ? c.field + " " + Show(v.value()) : v.error();
          },
          [&](const check::Scene& c) {
            e.expected = "active " + ShowSceneRef(c.scene);
            e.found = "active " + ShowScene(host.ActiveScene());
          },
          [&](const check::TimeScale& c) {
            e.expected = "time scale " + c.value.text;
            e.found = "time scale " + ToString(host.TimeScale());
          },
          [&](const check::Record& c) {
            int n = 0;
            const Json* first = nullptr;
            std::vector<const Json*> sameKind;
            for (size_t i = from; i < records.size(); ++i) {
              if (RecordMatches(records[i], c.pattern)) {
                ++n;
                if (!first) first = &records[i];
              }
              // Records of the right kind are collected whether or not their fields match, so that
              // near misses can be shown.
              if (records[i].value("k", "") == c.pattern.kind) sameKind.push_back(&records[i]);
            }
            const std::string what = ShowPattern(c.pattern);
            switch (c.mode) {
              case check::Record::Mode::Some:
                e.expected = "a record " + what + since();
                break;
              case check::Record::Mode::None:
                e.expected = "no record " + what + since();
                break;
              case check::Record::Mode::Count:
                e.expected = ToString(c.count) + " records " + what + since();
                break;
            }
            e.found = ToString(n) + " matching, among " + ToString(static_cast<int>(sameKind.size())) + " '" +
                      c.pattern.kind + "' records";
            // When no record was wanted, the first match is what broke the condition; otherwise
            // the latest records of the kind show how close the world came.
            if (c.mode == check::Record::Mode::None && first) {
              e.notes.push_back("the first match: " + DumpJson(*first));
            } else if (!sameKind.empty()) {
              e.notes.push_back("the last '" + c.pattern.kind + "' records:");
              // The size test keeps the unsigned subtraction from wrapping: five records start at
              // index 2 and show the last three, while two records start at 0.
              const size_t start = sameKind.size() > kNearest ? sameKind.size() - kNearest : 0;
              for (size_t i = start; i < sameKind.size(); ++i)
                e.notes.push_back("  " + DumpJson(*sameKind[i]));
            }
          },
          [&](const check::Log& c) {
            std::vector<std::string> lines;
            const Json* first = nullptr;
            for (size_t i = from; i < records.size(); ++i) {
              if (!IsLog(records[i])) continue;
              // All log lines since the mark are kept for the notes, while only the earliest match
              // is remembered.
              lines.push_back(LogText(records[i]));
              if (!first && c.text.Matches(lines.back())) first = &records[i];
            }
            e.expected = std::string(c.none ? "no log line " : "a log line ") + c.text.Describe() + since();
            e.found = ToString(static_cast<int>(lines.size())) + " log lines" +
                      (first ? ", one matching" : ", none matching");
            if (c.none && first) {
              e.notes.push_back("the first match: " + DumpJson(*first));
            } else if (!lines.empty()) {
              e.notes.push_back("the last log lines:");
              const size_t start = lines.size() > kNearest ? lines.size() - kNearest : 0;
              for (size_t i = start; i < lines.size(); ++i) e.notes.push_back("  " + Quoted(lines[i]));
            }
          },
          [&](const check::Quit&) {
            e.expected = "the application to have asked to quit";
            e.found = host.QuitRequested() ? "it has" : "it is still running";
          },
          [&](const check::Order& c) {
            e.expected = "records in this order" + since() + ":";
            for (size_t i = 0; i < c.patterns.size(); ++i)
              e.expected += (i == 0 ? " " : ", then ") + ShowPattern(c.patterns[i]);
            // The earliest records in order, as far as they go.
            std::vector<size_t> at;
            for (size_t i = from; i < records.size() && at.size() < c.patterns.size(); ++i) {
              if (RecordMatches(records[i], c.patterns[at.size()])) at.push_back(i);
            }
            // The index of the first pattern left unmatched: with three patterns and two found it
            // is 2, and the text names pattern 2 as missing after the record for pattern 1.
            const size_t missing = at.size();
            e.found = missing == 0 ? "no record " + ShowPattern(c.patterns[0])
                                   : "no record " + ShowPattern(c.patterns[missing]) +
                                         " after the record for " + ShowPattern(c.patterns[missing - 1]);
            for (size_t i = 0; i < missing; ++i) e.notes.push_back("in order: " + DumpJson(records[at[i]]));
            // A record for the missing pattern before its place tells the order is wrong.
            const size_t before = missing == 0 ? from : at[missing - 1];
            for (size_t i = from; i < before; ++i) {
              if (RecordMatches(records[i], c.patterns[missing])) {
                e.notes.push_back("out of order, before it: " + DumpJson(records[i]));
                break;
              }
            }
          },
          [&](const check::Color& c) {
            e.expected = "'" + c.path + "' coloured " + ShowColor(c.expected, c.withAlpha);
            const Result<Color> color = host.ColorOf(c.path);
            // The found alpha is shown even when the condition ignores it.
            e.found = color.ok() ? ShowColor(color.value(), true) : color.error();
          },
      },
      condition_.check);
  return e;
}

}  // namespace hunt::app
