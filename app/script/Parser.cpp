/*
 * Turns script text into commands, one line at a time, by recursive descent. Parse cuts the text
 * into lines, SplitLine turns each into words, and ParseCommand hands them to ParseArgs, which
 * picks a branch by the first word and calls the helpers for conditions, record patterns and
 * facade calls. They all share one Line, a cursor that moves on as words are taken and throws a
 * ScriptError at the column where a word is missing or wrong. Parse alone catches those errors, to
 * rethrow or collect them. Whether start has been seen is remembered from line to line, so lines
 * must be parsed in order.
 */
#include "app/script/Parser.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "app/Limits.hpp"
#include "app/script/Lexer.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"

namespace hunt::app {
namespace {

// Completes the "expected ..." part of an error, both for a missing command and for an unknown
// one. It is kept by hand beside kVerbs in ParseArgs, so a new command has to be added to both.
constexpr const char* kCommands =
    "a command (seed, profile, pref, fps, start, wait, wait-frames, wait-game, wait-until, load-scene, "
    "set, click, press, hold, release, axis, aim, network, focus, background, orientation, ad, banner, "
    "call, expect, mark)";
// Used alone for expect and after "a condition: " for wait-until. The names ParseCheck accepts are
// written out there again, so the two must be changed together.
constexpr const char* kChecks =
    "a check (active, inactive, exists, missing, text, pref, state, scene, timescale, record, no record, "
    "count N record, order, log, no log, quit, color)";

// A word as an error message shows it: quoted, and cut short when long, so
// that a runaway word does not bury the message.
std::string Quote(const std::string& s) {
  constexpr size_t kShown = 60;
  if (s.size() <= kShown) return "'" + s + "'";
  // s is longer than kShown here, so s[cut] is a real byte. If it is a UTF-8 continuation byte the
  // cut moves back to the character's first byte: a two-byte character at bytes 59 and 60 is left
  // out whole, and 59 bytes are shown.
  size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return "'" + s.substr(0, cut) + "...' (" + std::to_string(s.size()) + " bytes)";
}

// Whether a number's digits, before any exponent, are not all zero: such a
// number read as 0 fell below the type's range.
bool HasNonZeroDigit(std::string_view number) {
  // Digits of the exponent do not count: 1e-60 gives true because of its 1, while 0e5 gives false
  // and is a true zero.
  for (const char c : number) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// The words of one line, taken in order; every shortfall or surplus throws
// with the place it was found at.
class Line {
 public:
  // Only the words are owned. The raw text is a view and the file name a reference, so a Line must
  // not outlive the script text or the Parser that made it.
  Line(std::vector<Word> words, std::string_view raw, int number, const std::string& file)
      : words_(std::move(words)), raw_(raw), number_(number), file_(file) {}

  // Being noreturn, it lets value-returning methods end in a Fail without a return after it.
  [[noreturn]] void Fail(int column, const std::string& expected) const {
    throw ScriptError(file_, number_, column, expected);
  }
  [[noreturn]] void Fail(const Word& at, const std::string& expected) const { Fail(at.column, expected); }

  int number() const { return number_; }
  bool AtEnd() const { return next_ >= words_.size(); }
  size_t index() const { return next_; }
  bool PeekBare(std::string_view s) const { return !AtEnd() && words_[next_].bare(s); }
  // Valid only while AtEnd is false; it does no check of its own.
  const Word& Peek() const { return words_[next_]; }

  // The reference points into words_, which never grows, so it stays good while later words are
  // taken. Only the words removed by DropLast become invalid.
  const Word& Take(const std::string& expected) {
    if (AtEnd()) Fail(EndColumn(), expected);
    return words_[next_++];
  }
  void End() const {
    if (!AtEnd()) Fail(words_[next_], "the end of the line, not " + Quote(words_[next_].text));
  }
  // Drops the last n words from the line (they were taken apart by the caller).
  void DropLast(size_t n) { words_.resize(words_.size() - n); }
  const std::vector<Word>& words() const { return words_; }

  // The source text from word `from` to the last word.
  std::string Text(size_t from) const {
    if (from >= words_.size()) return {};
    // Columns count from 1 and endColumn is one past the word's last byte, so both lose 1 to
    // become offsets. In "seed 7" the words span columns 1 to 5 and 6 to 7, and Text(0) takes
    // bytes 0 to 6, the whole line.
    const size_t begin = static_cast<size_t>(words_[from].column - 1);
    const size_t end = static_cast<size_t>(words_.back().endColumn - 1);
    return std::string(raw_.substr(begin, end - begin));
  }

  // ---- typed words ----
  // A number of seconds from 0 to max.
  double Seconds(double max = limits::kMaxSeconds) {
    const std::string what = "a number of seconds from 0 to " + ToString(max);
    return Number(Take(what), 0, max, what);
  }
  // A bare number from min to max, else the place of `w` and `what`.
  double Number(const Word& w, double min, double max, const std::string& what) const {
    double v = 0;
    // The range test is written as a negated "inside", so NaN, which fails both comparisons, is
    // refused along with values out of range.
    if (w.quoted() || !TryParseDouble(w.text, v) || !(v >= min && v <= max))
      Fail(w, what + ", not " + Quote(w.text));
    return v;
  }
  // A whole number from 0 to max.
  int Count(const std::string& what, int max = std::numeric_limits<int>::max()) {
    const Word& w = Take(what);
    int v = 0;
    if (w.quoted() || !TryParseInt(w.text, v) || v < 0 || v > max) Fail(w, what + ", not " + Quote(w.text));
    return v;
  }
  // A bare whole number is a build index, and a quoted one is a name: scene 3 means index 3, scene
  // "3" the scene called 3. A bare negative number is refused instead of being taken for a name.
  SceneRef Scene() {
    const std::string what = "a build index or a scene name";
    const Word& w = Take(what);
    SceneRef s;
    int index = 0;
    if (!w.quoted() && TryParseInt(w.text, index)) {
      if (index < 0) Fail(w, "a build index of 0 or more, not " + Quote(w.text));
      s.buildIndex = index;
    } else if (w.text.empty()) {
      Fail(w, what);
    } else {
      s.name = w.text;
    }
    return s;
  }
  // A word of one of the given choices.
  size_t Choice(std::initializer_list<const char*> choices, const std::string& what) {
    // The result is the position in the list, and callers turn it into an enum or a flag, so the
    // order of the choices is part of their meaning. Quoted words match none of them.
    const Word& w = Take(what);
    size_t i = 0;
    for (const char* c : choices) {
      if (w.bare(c)) return i;
      ++i;
    }
    Fail(w, what + ", not " + Quote(w.text));
  }
  app::Regex Regex(const Word& w) const {
    try {
      // The expression is compiled while parsing, so a bad one is reported at its word's place and
      // the runner gets it ready to use.
      return app::Regex::Compile(w.text);
    } catch (const RegexError& e) {
      Fail(w, "a valid regular expression, not " + Quote(w.text) + ": " + e.what());
    }
  }
  TextPattern Pattern(const std::string& what) {
    TextPattern p;
    // Only a bare ~ introduces an expression; a quoted "~" is plain text to compare with. For an
    // expression, p.text keeps the source as written so that it can be shown later.
    if (PeekBare("~")) {
      ++next_;
      const Word& w = Take("a regular expression after ~");
      p.text = w.text;
      p.regex = Regex(w);
    } else {
      p.text = Take(what).text;
    }
    return p;
  }

 private:
  int EndColumn() const {
    if (words_.empty()) return 1;
    // One past the gap after the last word, where the missing word would begin: after "seed"
    // alone, which ends at column 5, the error points at column 6.
    return words_.back().endColumn + 1;
  }

  std::vector<Word> words_;
  std::string_view raw_;
  int number_;
  const std::string& file_;
  size_t next_ = 0;
};

// Good for one script only, since the start state below is never reset. The options are held by
// reference and must live until Parse returns.
class Parser {
 public:
  Parser(std::string file, std::filesystem::path folder, const ParseOptions& options)
      : file_(std::move(file)), folder_(std::move(folder)), options_(options) {}

  Script Parse(std::string_view text, std::vector<ScriptError>* errors) {
    Script script;
    script.file = file_;
    script.folder = folder_;
    int number = 0;
    size_t at = 0;
    // The test is <= so that empty text, or text ending in a newline, still gives a last, empty
    // line. That line has no words and adds no command; the break further down ends the loop after
    // it.
    while (at <= text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view raw = text.substr(at, end - at);
      ++number;
      try {
        Line line(SplitLine(raw, number, file_), raw, number, file_);
        if (!line.AtEnd()) script.commands.push_back(ParseCommand(line, number));
      } catch (const ScriptError& e) {
        // Without a list, the first error ends the parse and no script is returned. With one, the
        // broken line adds no command and parsing goes on with the next.
        if (!errors) throw;
        errors->push_back(e);
        // A broken line before the start may be the start itself: the lines
        // after it are not all wrong for coming before one.
        if (!startLine_) brokenBeforeStart_ = true;
      }
      if (end == text.size()) break;
      at = end + 1;
    }
    return script;
  }

 private:
  Command ParseCommand(Line& line, int number) {
    Command c;
    const Word& verb = line.Take(kCommands);
    c.at = {number, verb.column};
    // Taken before the arguments are parsed, because wait-until drops its "within S" words from
    // the line and they would be lost from the command's text.
    c.text = line.Text(0);
    c.args = ParseArgs(line, verb);
    // Surplus words are caught here for all commands, so a branch of ParseArgs can return as soon
    // as it has what it needs.
    line.End();
    return c;
  }

  void SetUp(Line& line, const Word& verb) const {
    if (startLine_) {
      line.Fail(verb, "set-up commands (seed, profile, pref, fps) before start, which is on line " +
                          std::to_string(startLine_));
    }
  }
  void Running(Line& line, const Word& verb) const {
    if (!startLine_ && !brokenBeforeStart_) line.Fail(verb, "start before " + Quote(verb.text));
  }

  decltype(Command::args) ParseArgs(Line& line, const Word& verb) {
    // A quoted first word is replaced by an empty one, which is no command's name, so "wait" in
    // quotes is refused as unknown.
    const std::string& v = verb.quoted() ? std::string() : verb.text;
    static constexpr std::string_view kVerbs[] = {
        "seed",      "profile",    "pref",       "fps",     "start", "wait",       "wait-frames",
        "wait-game", "wait-until", "load-scene", "set",     "click", "press",      "hold",
        "release",   "axis",       "aim",        "network", "focus", "background", "orientation",
        "ad",        "banner",     "call",       "expect",  "mark"};
    // Checked before anything about start, so that a misspelled command is told the list of
    // commands and not that start must come first. A new command needs an entry in this table as
    // well as a branch below.
    if (std::find(std::begin(kVerbs), std::end(kVerbs), v) == std::end(kVerbs))
      line.Fail(verb, std::string(kCommands) + ", not " + Quote(verb.text));
    // ---- set-up ----
    if (v == "seed") {
      SetUp(line, verb);
      const Word& w = line.Take("a seed (a whole number of 0 or more)");
      int64_t seed = 0;
      // Read as a signed 64-bit number so that a minus sign can be refused, which halves the
      // range: the largest seed is 9223372036854775807.
      if (w.quoted() || !TryParseInt64(w.text, seed) || seed < 0) {
        line.Fail(w, "a seed (a whole number of 0 or more), not " + Quote(w.text));
      }
      return cmd::Seed{static_cast<uint64_t>(seed)};
    }
    if (v == "fps") {
      SetUp(line, verb);
      const std::string what = "frames per second (a number from " + ToString(limits::kMinFps) + " to " +
                               ToString(limits::kMaxFps) + ")";
      return cmd::Fps{line.Number(line.Take(what), limits::kMinFps, limits::kMaxFps, what)};
    }
    if (v == "profile") {
      SetUp(line, verb);
      const Word& w = line.Take("a profile file");
      if (w.text.empty()) line.Fail(w, "a profile file");
      std::filesystem::path path(w.text);
      // Relative paths start at the script's folder, not at the working directory. Normalizing
      // works on the text alone, so ../p.json from a/b becomes a/p.json without touching the disk;
      // the profile pointer stays null until the file is loaded.
      if (path.is_relative()) path = folder_ / path;
      return cmd::UseProfile{path.lexically_normal(), nullptr, w.column};
    }
    if (v == "pref") {
      SetUp(line, verb);
      const size_t type = line.Choice({"int", "float", "string"}, "int, float or string");
      const Word& key = line.Take("a settings key");
      if (key.text.empty()) line.Fail(key, "a settings key");
      const Word& value = line.Take("a value");
      cmd::Pref p{key.text, {}};
      if (type == 0) {
        int i = 0;
        if (value.quoted() || !TryParseInt(value.text, i)) {
          line.Fail(value, "a whole number (32 bits), not " + Quote(value.text));
        }
        p.value = static_cast<int32_t>(i);
      } else if (type == 1) {
        float f = 0;
        // A zero is accepted only if it was written as one: 0.0 passes, but 1e-60, if read as 0,
        // is refused because the stored value would silently differ from the script's.
        if (value.quoted() || !TryParseFloat(value.text, f) || !std::isfinite(f) ||
            (f == 0 && HasNonZeroDigit(value.text)))
          line.Fail(value, "a number within the range of a float, not " + Quote(value.text));
        p.value = f;
      } else {
        p.value = value.text;
      }
      return p;
    }
    // ---- running ----
    if (v == "start") {
      if (startLine_)
        line.Fail(verb, "one start only; the application started on line " + std::to_string(startLine_));
      // Recorded before the scene is read, so a start whose scene is wrong still counts as the
      // start, and the lines after it are judged as coming after it.
      startLine_ = line.number();
      if (line.PeekBare("scene")) {
        line.Take("scene");
        return cmd::StartScene{line.Scene()};
      }
      return cmd::Start{};
    }
    // The game state lives for the whole process: it may be set before start.
    if (v == "set") {
      const Word& f = line.Take("a game-state field (constant.FIELD)");
      // The search for a dot comes first and also rules out empty text, for which front and back
      // would be undefined. LEVEL, .LEVEL and LEVEL. are refused here, A.LEVEL goes on.
      if (f.text.find('.') == std::string::npos || f.text.front() == '.' || f.text.back() == '.') {
        line.Fail(f, "a game-state field (constant.FIELD), not " + Quote(f.text));
      }
      if (options_.isStateField && !options_.isStateField(f.text)) {
        line.Fail(f, "a game-state field of this build, not " + Quote(f.text));
      }
      const Word& value = line.Take("a value");
      return cmd::SetState{f.text, value.text};
    }
    // The commands below this point need a start before them. One that may run earlier has to be
    // handled above it, as set is.
    Running(line, verb);
    if (v == "wait") return cmd::Wait{line.Seconds()};
    if (v == "wait-frames") {
      return cmd::WaitFrames{
          line.Count("a number of frames from 0 to " + ToString(limits::kMaxFrames), limits::kMaxFrames)};
    }
    if (v == "wait-game") return cmd::WaitGame{line.Seconds()};
    if (v == "wait-until") {
      cmd::WaitUntil w;
      const auto& words = line.words();
      const size_t n = words.size();
      // The time limit is found from the end of the line, since a condition has no fixed length.
      // It is dropped before the condition is parsed, so that the condition's end check and its
      // text do not include it. A condition that itself ends in the word within and another word
      // must quote within.
      if (n >= 3 && words[n - 2].bare("within")) {
        w.within =
            line.Number(words[n - 1], 0, limits::kMaxSeconds,
                        "a number of seconds from 0 to " + ToString(limits::kMaxSeconds) + " after within");
        line.DropLast(2);
      }
      w.condition = ParseCondition(line, "a condition: " + std::string(kChecks));
      return w;
    }
    if (v == "load-scene") return cmd::LoadScene{line.Scene()};
    // ---- input ----
    if (v == "click") return cmd::Click{Path(line)};
    if (v == "press") return cmd::Press{Input(line)};
    if (v == "hold") return cmd::Hold{Input(line)};
    if (v == "release") return cmd::Release{Input(line)};
    if (v == "axis") {
      cmd::Axis a;
      a.name = Name(line, "an axis name");
      const Word& value = line.Take("an axis value");
      if (value.quoted() || !TryParseFloat(value.text, a.value) || !std::isfinite(a.value)) {
        line.Fail(value, "an axis value (a number), not " + Quote(value.text));
      }
      // Without "for S" the seconds stay unset, which keeps "no duration given" apart from a
      // duration of 0.
      if (!line.AtEnd()) {
        const Word& f = line.Take("for");
        if (!f.bare("for")) line.Fail(f, "for S or the end of the line, not " + Quote(f.text));
        a.seconds = line.Seconds();
      }
      return a;
    }
    if (v == "aim") return cmd::Aim{Path(line)};
    // ---- device and outside world ----
    if (v == "network") {
      const size_t i = line.Choice({"none", "carrier", "wifi"}, "none, carrier or wifi");
      return cmd::Network{i == 0 ? NetworkState::None : i == 1 ? NetworkState::Carrier : NetworkState::Wifi};
    }
    if (v == "focus") return cmd::Focus{line.Choice({"lost", "gained"}, "lost or gained") == 1};
    if (v == "background") return cmd::Background{line.Seconds(limits::kMaxBackgroundSeconds)};
    if (v == "orientation") {
      static constexpr const char* kNames[] = {"LandscapeLeft", "LandscapeRight", "Portrait",
                                               "PortraitUpsideDown"};
      const size_t i = line.Choice({kNames[0], kNames[1], kNames[2], kNames[3]},
                                   "LandscapeLeft, LandscapeRight, Portrait or PortraitUpsideDown");
      return cmd::Orientation{kNames[i]};
    }
    if (v == "ad") {
      const size_t i = line.Choice({"watch", "close", "click", "fail"}, "watch, close, click or fail");
      // The index is cast straight to AdAction, so these words must stay in the order of that
      // enum's values.
      return cmd::Ad{static_cast<AdAction>(i)};
    }
    if (v == "banner") {
      line.Choice({"click"}, "click");
      // A plain "banner click" leaves the format at the default in BannerClick, which is banner.
      if (line.AtEnd()) return cmd::BannerClick{};
      return cmd::BannerClick{line.Choice({"banner", "mrec"}, "banner or mrec") == 0 ? "banner" : "mrec"};
    }
    // ---- the facade ----
    if (v == "call") return Call(line);
    // ---- checks ----
    if (v == "expect") return cmd::Expect{ParseCondition(line, kChecks)};
    if (v == "mark") return cmd::Mark{};
    line.Fail(verb, std::string(kCommands) + ", not " + Quote(verb.text));
  }

  static std::string Path(Line& line) { return Name(line, "an object (NAME or A/B/C)"); }
  static std::string Name(Line& line, const std::string& what) {
    const Word& w = line.Take(what);
    if (w.text.empty()) line.Fail(w, what);
    return w.text;
  }
  static InputTarget Input(Line& line) {
    InputTarget t;
    // A bare key is always the keyword, so "press key" alone fails for want of a key. A button
    // named key has to be quoted.
    if (line.PeekBare("key")) {
      line.Take("key");
      t.key = true;
      t.name = Name(line, "a key");
    } else {
      t.name = Name(line, "a button name or key KEY");
    }
    return t;
  }

  Condition ParseCondition(Line& line, const std::string& what) {
    Condition c;
    const size_t from = line.index();
    c.check = ParseCheck(line, what);
    // The end is checked before the text is taken, so the text, which runs to the last word, holds
    // the condition and nothing else.
    line.End();
    c.text = line.Text(from);
    return c;
  }

  decltype(Condition::check) ParseCheck(Line& line, const std::string& what) {
    const Word& w = line.Take(what);
    const std::string& k = w.quoted() ? std::string() : w.text;
    if (k == "active" || k == "inactive") return check::Active{Path(line), k == "active"};
    if (k == "exists" || k == "missing") return check::Exists{Path(line), k == "exists"};
    if (k == "text") {
      check::Text t;
      t.path = Path(line);
      t.expected = line.Pattern("the text (or ~ REGEX)");
      return t;
    }
    if (k == "pref") {
      check::Pref p;
      p.key = line.Take("a settings key").text;
      const Word& value = line.Take("a value or absent");
      // Only a bare absent means that the key must not be there; "absent" in quotes is an ordinary
      // string to compare with.
      if (!value.bare("absent")) p.value = ValueWord{value.text, value.quoted()};
      return p;
    }
    if (k == "state") {
      const Word& f = line.Take("a game-state field (constant.FIELD)");
      if (f.text.find('.') == std::string::npos)
        line.Fail(f, "a game-state field (constant.FIELD), not " + Quote(f.text));
      if (options_.isStateField && !options_.isStateField(f.text)) {
        line.Fail(f, "a game-state field of this build, not " + Quote(f.text));
      }
      const Word& value = line.Take("a value");
      return check::State{f.text, ValueWord{value.text, value.quoted()}};
    }
    if (k == "scene") return check::Scene{line.Scene()};
    if (k == "timescale") {
      const Word& value = line.Take("a time scale (a number of 0 or more)");
      double d = 0;
      if (value.quoted() || !TryParseDouble(value.text, d) || !std::isfinite(d) || d < 0) {
        line.Fail(value, "a time scale (a number of 0 or more), not " + Quote(value.text));
      }
      // The number is parsed only to refuse a bad one early. The word itself is kept, unquoted, so
      // that it can be compared by value later.
      return check::TimeScale{ValueWord{value.text, false}};
    }
    if (k == "record") return Record(line, check::Record::Mode::Some, 0);
    if (k == "count") {
      const int n = line.Count("a number of records (0 or more)");
      const Word& r = line.Take("record");
      if (!r.bare("record")) line.Fail(r, "record, not " + Quote(r.text));
      return Record(line, check::Record::Mode::Count, n);
    }
    if (k == "no") {
      const size_t i = line.Choice({"record", "log"}, "record or log after no");
      if (i == 0) return Record(line, check::Record::Mode::None, 0);
      return check::Log{line.Pattern("a log line (or ~ REGEX)"), true};
    }
    if (k == "log") return check::Log{line.Pattern("a log line (or ~ REGEX)"), false};
    if (k == "quit") return check::Quit{};
    if (k == "order") return Order(line);
    if (k == "color") return Color(line);
    line.Fail(w, what + ", not " + Quote(w.text));
  }

  check::Record Record(Line& line, check::Record::Mode mode, int count) {
    check::Record r;
    r.mode = mode;
    r.count = count;
    r.pattern = Pattern(line, false);
    return r;
  }

  // KIND FIELD=VALUE...: to the end of the line, or to a bare `then` when
  // patterns follow one another.
  RecordPattern Pattern(Line& line, bool untilThen) {
    RecordPattern pattern;
    const Word& kind = line.Take("a record kind");
    // In an order, a bare then in place of the kind means that a pattern is missing, as in "order
    // then b". A kind really called then must be quoted there; outside an order it needs no
    // quotes.
    if (kind.text.empty() || (untilThen && kind.bare("then"))) line.Fail(kind, "a record kind");
    pattern.kind = kind.text;
    while (!line.AtEnd() && !(untilThen && line.PeekBare("then"))) {
      const Word& w = line.Take("FIELD=VALUE");
      // The separator must lie in the bare part: `msg="a=b"` tests msg.
      const size_t bareEnd = w.quoted() ? w.quotedFrom : w.text.size();
      // The first separator decides, so url=x~y compares with the text x~y and is not an
      // expression. A separator at 0 would leave no field name, and one inside the quotes is not a
      // separator at all.
      const size_t sep = w.text.find_first_of("=~");
      if (sep == std::string::npos || sep >= bareEnd || sep == 0) {
        line.Fail(w, "FIELD=VALUE or FIELD~REGEX, not " + Quote(w.text));
      }
      FieldTest t;
      t.field = w.text.substr(0, sep);
      // Quotes anywhere in the word mark the whole value as quoted: index=0 matches by value,
      // index="0" only a string.
      t.value = ValueWord{w.text.substr(sep + 1), w.quoted()};
      if (w.text[sep] == '~') {
        // A copy of the word, moved past the field and the ~, makes an error point at the
        // expression: for msg~( at column 8 the separator is at 3, and the column becomes 8 + 3 +
        // 1 = 12.
        Word re = w;
        re.text = t.value.text;
        re.column += static_cast<int>(sep) + 1;
        t.regex = line.Regex(re);
      }
      pattern.fields.push_back(std::move(t));
    }
    return pattern;
  }

  check::Order Order(Line& line) {
    check::Order o;
    o.patterns.push_back(Pattern(line, true));
    while (!line.AtEnd()) {
      // Taking then is what moves the loop on. If nothing follows it, the next Pattern fails for
      // want of a record kind.
      line.Take("then");  // Pattern stopped at it
      o.patterns.push_back(Pattern(line, true));
    }
    if (o.patterns.size() < 2) {
      line.Fail(line.words().back().endColumn + 1, "then and a second record pattern (an order needs two)");
    }
    return o;
  }

  check::Color Color(Line& line) {
    check::Color c;
    c.path = Path(line);
    // Each call takes the next word, so the channels must be read in separate steps in the order
    // red, green, blue, alpha.
    auto channel = [&](const char* name) {
      const std::string what = std::string(name) + " (a number from 0 to 1)";
      return static_cast<float>(line.Number(line.Take(what), 0, 1, what));
    };
    c.expected.r = channel("red");
    c.expected.g = channel("green");
    c.expected.b = channel("blue");
    if (!line.AtEnd()) {
      c.expected.a = channel("alpha");
      c.withAlpha = true;
    }
    return c;
  }

  cmd::Call Call(Line& line) {
    const std::string what = "a game-facing operation of the facade (" + FacadeOperationNames() + ")";
    const Word& name = line.Take(what);
    const FacadeOperation* operation = name.quoted() ? nullptr : FindFacadeOperation(name.text);
    if (!operation) line.Fail(name, what + ", not " + Quote(name.text));
    // The command keeps the pointer to the operation, not a copy, so what it points to must
    // outlive the script.
    cmd::Call c{operation, {}};
    for (const CallParam& p : operation->params) c.args.push_back(Argument(line, p));
    // ParseCommand would also refuse extra words, but testing here lets the message list the
    // parameters that the operation takes.
    if (!line.AtEnd()) {
      std::string takes;
      for (const CallParam& p : operation->params) takes += (takes.empty() ? "" : ", ") + std::string(p.name);
      line.Fail(line.Peek(), "the end of the line (" + std::string(operation->name) + " takes " +
                                 (takes.empty() ? "no arguments" : takes) + "), not " +
                                 Quote(line.Peek().text));
    }
    return c;
  }

  // The type returned depends on the parameter's kind: a string for Text, a bool for Bool, an int
  // for Int and for Choice, where it is the position in p.choices and not the word.
  static CallArg Argument(Line& line, const CallParam& p) {
    std::string what = std::string(p.name);
    switch (p.kind) {
      case CallParam::Kind::Text:
        return line.Take(what + " (a text)").text;
      case CallParam::Kind::Int: {
        what += " (a whole number)";
        const Word& w = line.Take(what);
        int v = 0;
        if (w.quoted() || !TryParseInt(w.text, v)) line.Fail(w, what + ", not " + Quote(w.text));
        return v;
      }
      case CallParam::Kind::Bool: {
        what += " (true or false)";
        const Word& w = line.Take(what);
        if (!w.bare("true") && !w.bare("false")) line.Fail(w, what + ", not " + Quote(w.text));
        return w.text == "true";
      }
      case CallParam::Kind::Choice: {
        std::string names;
        for (std::string_view c : p.choices) names += (names.empty() ? "" : ", ") + std::string(c);
        what += " (one of " + names + ")";
        const Word& w = line.Take(what);
        for (size_t i = 0; i < p.choices.size(); ++i) {
          if (w.bare(p.choices[i])) return static_cast<int>(i);
        }
        line.Fail(w, what + ", not " + Quote(w.text));
      }
    }
    return std::string();
  }

  std::string file_;
  std::filesystem::path folder_;
  const ParseOptions& options_;
  int startLine_ = 0;
  bool brokenBeforeStart_ = false;
};

}  // namespace

Script ParseScript(std::string_view text, std::string file, std::filesystem::path folder,
                   const ParseOptions& options, std::vector<ScriptError>* errors) {
  return Parser(std::move(file), std::move(folder), options).Parse(text, errors);
}

}  // namespace hunt::app
