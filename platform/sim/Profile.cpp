/*
 * Turns a JSON profile into a Profile, or throws a ProfileError that says where and why. Load
 * checks and reads the file and hands the text to Parse, which starts from a default Profile and
 * lets the sections overwrite the fields whose keys are present. Objects with a fixed set of keys
 * go through a Section, which refuses unknown keys and offers typed readers; the two remote_values
 * maps take free keys and are checked by hand. The first problem ends the parse, so a caller gets
 * a whole profile or none.
 */
#include "platform/sim/Profile.hpp"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/text/Json.hpp"
#include "platform/engine/text/TextFormat.hpp"

namespace hunt {
namespace {

// Reads one JSON object of the profile, checking every key against the
// keys it knows; every error names the key's full path.
class Section {
 public:
  // Unknown keys are refused here, before any value is read, so a misspelt key is an error and not
  // a silently kept default. A key added to a reader must be added to its list of keys as well.
  Section(const Json& json, std::string path, std::string_view source,
          std::initializer_list<std::string_view> keys)
      : json_(json), path_(std::move(path)), source_(source) {
    if (!json.is_object()) Fail(path_.empty() ? "(top level)" : path_, "must be an object");
    for (const auto& [key, value] : json.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || k == key;
      if (!known) Fail(Path(key), "is not a profile key");
    }
  }

  // Null means the key is absent, and the typed readers below then leave out at its default. A key
  // set to JSON null is found, and fails their type checks instead.
  const Json* Find(std::string_view key) const {
    auto it = json_.find(std::string(key));
    return it == json_.end() ? nullptr : &*it;
  }
  // With path_ device, the key network gives device.network; at the top level path_ is empty and
  // the key stands alone.
  std::string Path(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
    throw ProfileError(std::string(source_), path, reason);
  }

  void Bool(std::string_view key, bool& out) const {
    if (const Json* v = Find(key)) {
      if (!v->is_boolean()) Fail(Path(key), "must be true or false");
      out = v->get<bool>();
    }
  }
  void Number(std::string_view key, double& out, double min,
              double max = std::numeric_limits<double>::infinity()) const {
    if (const Json* v = Find(key)) {
      if (!v->is_number()) Fail(Path(key), "must be a number");
      const double d = v->get<double>();
      // Written as a negated in-range test so that NaN, for which both comparisons are false,
      // would be refused too.
      if (!(d >= min && d <= max)) Fail(Path(key), RangeText(min, max));
      out = d;
    }
  }
  template <class Int>
  void Integer(std::string_view key, Int& out, Int min, Int max = std::numeric_limits<Int>::max()) const {
    if (const Json* v = Find(key)) {
      if (!v->is_number_integer()) Fail(Path(key), "must be a whole number");
      const int64_t i = v->get<int64_t>();
      // A value over the signed 64-bit range wraps when read as int64_t: 18446744073709551615
      // becomes -1, which would pass where negatives are allowed, as for
      // tracking_authorization.status. So unsigned values are first compared in their own type.
      if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(max))
        Fail(Path(key), RangeText(double(min), double(max)));
      if (i < int64_t(min) || i > int64_t(max)) Fail(Path(key), RangeText(double(min), double(max)));
      out = static_cast<Int>(i);
    }
  }
  void String(std::string_view key, std::string& out) const {
    if (const Json* v = Find(key)) {
      if (!v->is_string()) Fail(Path(key), "must be a string");
      out = v->get<std::string>();
    }
  }
  // Picks the value paired with the exact, case-sensitive name. Names passed over are gathered on
  // the way, so a miss can list them all: consent.update set to "maybe" fails with "must be one of
  // ok, error". A value that is not a string matches nothing and ends in the same error.
  template <class E>
  void Choice(std::string_view key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> choices) const {
    const Json* v = Find(key);
    if (!v) return;
    std::string names;
    for (const auto& [name, value] : choices) {
      if (v->is_string() && v->get<std::string>() == name) {
        out = value;
        return;
      }
      names += (names.empty() ? "" : ", ") + std::string(name);
    }
    Fail(Path(key), "must be one of " + names);
  }

 private:
  // Bounds of 0 and 1 give "must be at least 0 and at most 1"; an infinite max, the default of
  // Number, drops the second half.
  static std::string RangeText(double min, double max) {
    std::ostringstream s;
    s << "must be at least " << min;
    if (std::isfinite(max)) s << " and at most " << max;
    return s.str();
  }

  // A reference and, below, a view: the parsed JSON and the source name must outlive the Section.
  const Json& json_;
  std::string path_;
  std::string_view source_;
};

NetworkState ParseNetwork(const Section& s, std::string_view key, NetworkState fallback) {
  NetworkState out = fallback;
  s.Choice<NetworkState>(
      key, out,
      {{"none", NetworkState::None}, {"carrier", NetworkState::Carrier}, {"wifi", NetworkState::Wifi}});
  return out;
}

void ReadDevice(const Section& parent, std::string_view source, Profile::Device& d) {
  const Json* json = parent.Find("device");
  if (!json) return;
  Section s(*json, parent.Path("device"), source,
            {"platform", "start_utc", "network", "network_changes", "orientation", "screen",
             "fullscreen_ads_take_focus"});
  s.Choice<std::string>("platform", d.platform, {{"android", "android"}, {"ios", "ios"}});
  if (const Json* v = s.Find("start_utc")) {
    std::optional<DateTime> t = v->is_string() ? DateTime::FromIso8601(v->get<std::string>()) : std::nullopt;
    if (!t) s.Fail(s.Path("start_utc"), "must be an ISO 8601 UTC time such as \"2026-01-01T09:00:00Z\"");
    d.startUtc = *t;
  }
  d.network = ParseNetwork(s, "network", d.network);
  if (const Json* v = s.Find("network_changes")) {
    if (!v->is_array()) s.Fail(s.Path("network_changes"), "must be an array");
    // Doubles as the lower bound for the next time, so changes must come in order, though equal
    // times pass. An at of 5 followed by 3 fails as device.network_changes[1].at, "must be at
    // least 5".
    double previous = 0;
    for (size_t i = 0; i < v->size(); ++i) {
      Section change((*v)[i], s.Path("network_changes") + "[" + std::to_string(i) + "]", source,
                     {"at", "network"});
      Profile::NetworkChange c;
      // Both keys are required, since the readers would otherwise leave the defaults in place
      // without a word.
      if (!change.Find("at")) change.Fail(change.Path("at"), "is missing");
      if (!change.Find("network")) change.Fail(change.Path("network"), "is missing");
      change.Number("at", c.at, previous);
      c.network = ParseNetwork(change, "network", c.network);
      previous = c.at;
      d.networkChanges.push_back(c);
    }
  }
  if (const Json* v = s.Find("orientation")) {
    const std::string o = v->is_string() ? v->get<std::string>() : "";
    if (o != "LandscapeLeft" && o != "LandscapeRight" && o != "Portrait" && o != "PortraitUpsideDown")
      s.Fail(s.Path("orientation"),
             "must be one of LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown");
    d.orientation = o;
  }
  if (const Json* v = s.Find("screen")) {
    // The order of the tests matters: array, length and integer type must hold before the elements
    // are read as numbers. The upper limit of 100000 keeps the narrowing to int below in range.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number_integer() || !(*v)[1].is_number_integer() ||
        (*v)[0].get<int64_t>() < 1 || (*v)[1].get<int64_t>() < 1 || (*v)[0].get<int64_t>() > 100000 ||
        (*v)[1].get<int64_t>() > 100000)
      s.Fail(s.Path("screen"), "must be [width, height] in whole pixels, each at least 1");
    d.screenWidth = (*v)[0].get<int>();
    d.screenHeight = (*v)[1].get<int>();
  }
  s.Bool("fullscreen_ads_take_focus", d.fullscreenAdsTakeFocus);
}

// Shared by the two ad providers; the mediation flag selects which keys are legal. network_name
// and revenue belong to mediation, revenue_micros and currency to the ad network, and a key of the
// other kind is refused as unknown.
void ReadProvider(const Section& parent, std::string_view key, std::string_view source, bool mediation,
                  Profile::Provider& p) {
  const Json* json = parent.Find(key);
  if (!json) return;
  Section s =
      mediation ? Section(*json, parent.Path(key), source,
                          {"initializes", "init_latency", "ad_seconds", "reward", "network_name", "formats"})
                : Section(*json, parent.Path(key), source,
                          {"initializes", "init_latency", "ad_seconds", "reward", "formats"});
  s.Bool("initializes", p.initializes);
  s.Number("init_latency", p.initLatency, 0);
  s.Number("ad_seconds", p.adSeconds, 0);
  s.Choice<RewardTiming>("reward", p.reward,
                         {{"at_end", RewardTiming::AtEnd},
                          {"after_close", RewardTiming::AfterClose},
                          {"never", RewardTiming::Never}});
  if (mediation) s.String("network_name", p.networkName);
  const Json* formats = s.Find("formats");
  if (!formats) return;
  if (!formats->is_object()) s.Fail(s.Path("formats"), "must be an object");
  // Its key check leaves the loop below just the six known format names.
  Section fs(*formats, s.Path("formats"), source,
             {"interstitial", "rewarded", "rewarded_interstitial", "app_open", "banner", "mrec"});
  for (const auto& [name, value] : formats->items()) {
    // Starts from the defaults, so a format listed with an empty object gets the same settings as
    // one left out.
    Profile::AdFormat f;
    Section one =
        mediation
            ? Section(value, fs.Path(name), source,
                      {"fill", "fail_first", "load_latency", "revenue", "show_fails"})
            : Section(value, fs.Path(name), source,
                      {"fill", "fail_first", "load_latency", "revenue_micros", "currency", "show_fails"});
    one.Number("fill", f.fill, 0, 1);
    one.Integer<int>("fail_first", f.failFirst, 0);
    one.Number("load_latency", f.loadLatency, 0);
    if (mediation) {
      one.Number("revenue", f.revenue, 0);
    } else {
      one.Integer<int64_t>("revenue_micros", f.revenueMicros, 0);
      one.String("currency", f.currency);
      if (f.currency.size() != 3) one.Fail(one.Path("currency"), "must be a three-letter currency code");
    }
    one.Bool("show_fails", f.showFails);
    p.formats[name] = f;
  }
}

}  // namespace

// The base class is built first, so the message is joined before the members move the three
// strings away. A message starts like "p.json: device.screen: must be".
ProfileError::ProfileError(std::string source, std::string path, std::string reason)
    : std::runtime_error(source + ": " + path + ": " + reason),
      source_(std::move(source)),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

// The same words ParseNetwork reads; keep the two in step.
const char* NetworkStateName(NetworkState state) {
  switch (state) {
    case NetworkState::None:
      return "none";
    case NetworkState::Carrier:
      return "carrier";
    case NetworkState::Wifi:
      return "wifi";
  }
  return "none";
}

// A format the profile does not list gets the built-in defaults and is not added to the map. The
// returned reference may point into formats, so it lasts no longer than that entry.
const Profile::AdFormat& Profile::Provider::format(const std::string& name) const {
  static const AdFormat kDefault;
  auto it = formats.find(name);
  return it == formats.end() ? kDefault : it->second;
}

// Must match the keys ReadProvider accepts under formats.
const std::vector<std::string>& Profile::FormatNames() {
  static const std::vector<std::string> kNames = {"interstitial", "rewarded", "rewarded_interstitial",
                                                  "app_open",     "banner",   "mrec"};
  return kNames;
}

Profile Profile::Parse(std::string_view text, std::string_view source) {
  Json json;
  try {
    // A key given twice is an error, where picking one would hide the other.
    json = ParseJson(text, source, DuplicateKeys::Refuse);
  } catch (const JsonError& e) {
    throw ProfileError(std::string(source),
                       e.line() ? ToString(e.line()) + ":" + ToString(e.column()) : "(text)", e.reason());
  }
  Profile p;
  const Section top(json, "", source,
                    {"device", "callbacks", "consent", "tracking_authorization", "analytics", "tracking",
                     "attribution", "ad_network", "mediation", "store"});
  ReadDevice(top, source, p.device);
  top.Choice<Callbacks>("callbacks", p.callbacks,
                        {{"main", Callbacks::Main}, {"other_thread", Callbacks::OtherThread}});

  if (const Json* v = top.Find("consent")) {
    Section s(*v, "consent", source, {"update", "form", "can_request_ads", "latency"});
    s.Choice<Consent::Update>("update", p.consent.update,
                              {{"ok", Consent::Update::Ok}, {"error", Consent::Update::Error}});
    s.Choice<Consent::Form>("form", p.consent.form,
                            {{"not_required", Consent::Form::NotRequired},
                             {"shown", Consent::Form::Shown},
                             {"error", Consent::Form::Error}});
    s.Bool("can_request_ads", p.consent.canRequestAds);
    s.Number("latency", p.consent.latency, 0);
  }
  if (const Json* v = top.Find("tracking_authorization")) {
    Section s(*v, "tracking_authorization", source, {"status"});
    // The lowest int is the minimum, so any int passes, negative ones included.
    s.Integer<int>("status", p.trackingAuthorization.status, std::numeric_limits<int>::min());
  }
  if (const Json* v = top.Find("analytics")) {
    Section s(
        *v, "analytics", source,
        {"dependencies", "latency", "fetch", "fetch_latency", "activate", "remote_values", "push_token"});
    s.Choice<bool>("dependencies", p.analytics.dependenciesAvailable,
                   {{"available", true}, {"unavailable", false}});
    s.Number("latency", p.analytics.latency, 0);
    s.Choice<Analytics::Fetch>("fetch", p.analytics.fetch,
                               {{"ok", Analytics::Fetch::Ok},
                                {"fail", Analytics::Fetch::Fail},
                                {"cancel", Analytics::Fetch::Cancel},
                                {"never", Analytics::Fetch::Never}});
    s.Number("fetch_latency", p.analytics.fetchLatency, 0);
    s.Choice<bool>("activate", p.analytics.activateOk, {{"ok", true}, {"fail", false}});
    // Values keep their JSON type, and the order of the tests decides it: integers also count as
    // numbers, so they are tested first. 3 is stored as int64_t and 3.0 as double.
    if (const Json* rv = s.Find("remote_values")) {
      if (!rv->is_object()) s.Fail(s.Path("remote_values"), "must be an object");
      for (const auto& [key, value] : rv->items()) {
        const std::string path = s.Path("remote_values") + "." + key;
        if (value.is_boolean()) {
          p.analytics.remoteValues[key] = value.get<bool>();
        } else if (value.is_number_integer()) {
          // Above 9223372036854775807 the read as int64_t would wrap to a negative number.
          if (value.is_number_unsigned() &&
              value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            s.Fail(path, "is beyond the 64-bit range");
          p.analytics.remoteValues[key] = value.get<int64_t>();
        } else if (value.is_number()) {
          p.analytics.remoteValues[key] = value.get<double>();
        } else if (value.is_string()) {
          p.analytics.remoteValues[key] = value.get<std::string>();
        } else {
          s.Fail(path, "must be true, false, a number or a string");
        }
      }
    }
    s.String("push_token", p.analytics.pushToken);
  }
  if (const Json* v = top.Find("tracking")) {
    Section s(*v, "tracking", source, {"initializes", "init_latency", "update_latency", "remote_values"});
    s.Bool("initializes", p.tracking.initializes);
    s.Number("init_latency", p.tracking.initLatency, 0);
    s.Number("update_latency", p.tracking.updateLatency, 0);
    if (const Json* rv = s.Find("remote_values")) {
      if (!rv->is_object()) s.Fail(s.Path("remote_values"), "must be an object");
      for (const auto& [key, value] : rv->items()) {
        // Unlike the analytics values, these have a single type: 5 is refused and "5" is taken.
        if (!value.is_string())
          s.Fail(s.Path("remote_values") + "." + key, "must be a string (values are text)");
        p.tracking.remoteValues[key] = value.get<std::string>();
      }
    }
  }
  if (const Json* v = top.Find("attribution")) {
    Section s(*v, "attribution", source, {"response_code"});
    s.Integer<int>("response_code", p.attribution.responseCode, 0, 999);
  }
  ReadProvider(top, "ad_network", source, false, p.adNetwork);
  ReadProvider(top, "mediation", source, true, p.mediation);
  if (const Json* v = top.Find("store")) {
    Section s(*v, "store", source, {"update", "review"});
    s.Choice<Store::Update>("update", p.store.update,
                            {{"available", Store::Update::Available},
                             {"none", Store::Update::None},
                             {"error", Store::Update::Error}});
    s.Choice<bool>("review", p.store.reviewOk, {{"ok", true}, {"error", false}});
  }
  return p;
}

Profile Profile::Load(const std::filesystem::path& path) {
  // Only a regular file of a sane size: a pipe would hang the start, and a
  // device without end would fill the memory.
  constexpr std::uintmax_t kMaxBytes = std::uintmax_t{16} << 20;
  // Passing an error_code makes the filesystem calls report failure through it, so failures come
  // out as ProfileError and not as filesystem_error.
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status))
    throw ProfileError(path.string(), "(file)", "does not exist");
  if (!std::filesystem::is_regular_file(status))
    throw ProfileError(path.string(), "(file)", "is not a regular file");
  // Measured before the buffer below is allocated; exactly 16777216 bytes still pass.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxBytes) throw ProfileError(path.string(), "(file)", "is larger than 16 MiB");
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  // read also fails when fewer bytes arrive than were asked for, so a file that shrank in between
  // is refused rather than parsed with trailing zero bytes.
  if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
    throw ProfileError(path.string(), "(file)", "cannot be opened for reading");
  return Parse(text, path.string());
}

}  // namespace hunt
