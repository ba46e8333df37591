/*
 * Turns the words after `autoplay` into options, runs one Autoplayer with them and prints what
 * comes back. Parsing ends before the player is built, so a bad argument stops the command with
 * status 2 before a run begins. During the run a callback prints each result as it is decided; the
 * totals are summed afterwards from the results in the returned summary. A finished run gives
 * status 0, one that stopped early gives 1 and its reason on the error stream.
 */
#include "app/AutoplayCommand.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "app/Autoplayer.hpp"
#include "platform/engine/text/TextFormat.hpp"
#include "platform/engine/text/TextParse.hpp"

namespace hunt::app {
namespace {

constexpr std::string_view kAutoplayUsage =
    "usage: hunt autoplay [--levels N] [--profile F] [--seed N]\n"
    "  the game plays itself headless from the cold start: the career, and the challenge\n"
    "  it offers after the third level\n"
    "  --levels N    career levels to win, 1 to 10 (default 10)\n"
    "  --profile F   the simulated world's profile (default: the built-in online world)\n"
    "  --seed N      the game's random seed (default 1)\n";

constexpr int kCareerLevels = 10;

std::optional<AutoplayOptions> ParseAutoplay(std::span<const std::string_view> args, std::ostream& err) {
  AutoplayOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Moves `i` onto the value it returns, so the loop's own increment then steps past both words:
    // with `--levels 3` at index 0, `i` is 1 after this call and 2 in the next round.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        err << "hunt autoplay: " << a << " needs a value\n";
        return std::nullopt;
      }
      return args[++i];
    };
    int64_t number = 0;
    if (a == "--levels") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (!TryParseInt64(*v, number) || number < 1 || number > kCareerLevels) {
        err << "hunt autoplay: --levels: '" << *v << "' is not a whole number from 1 to " << kCareerLevels
            << "\n";
        return std::nullopt;
      }
      o.levels = static_cast<int>(number);
    } else if (a == "--seed") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (!TryParseInt64(*v, number) || number < 0) {
        err << "hunt autoplay: --seed: '" << *v << "' is not a whole number of 0 or more\n";
        return std::nullopt;
      }
      o.seed = static_cast<uint64_t>(number);
    } else if (a == "--profile") {
      const auto v = value();
      if (!v) return std::nullopt;
      // A profile that cannot be loaded throws; caught here, it ends like a bad number does, with
      // a message and an empty result.
      try {
        o.profile = Profile::Load(std::string(*v));
      } catch (const std::exception& e) {
        err << "hunt autoplay: --profile: " << e.what() << "\n";
        return std::nullopt;
      }
    } else {
      err << "hunt autoplay: unknown option '" << a << "'\n" << kAutoplayUsage;
      return std::nullopt;
    }
  }
  return o;
}

// Rounds to tenths by scaling up and down again: 12.34 becomes 123.4, then 123, then 12.3.
std::string Seconds(double s) { return ToString(static_cast<double>(std::llround(s * 10)) / 10) + " s"; }

void PrintResult(std::ostream& out, const PlayResult& r) {
  out << (r.challenge ? "challenge " : "level ") << r.level << ": " << (r.won ? "won" : "lost");
  if (r.challenge) out << " " << r.points << " to " << r.opponentPoints;
  // A negative amount brings its own minus sign, so the plus is added for zero and gains: 0 prints
  // as +0, -50 as -50. The flush lets a reader follow the run while it goes on.
  out << ", shots " << r.shots << ", kills " << r.kills << ", points " << r.points << ", coins "
      << (r.coins >= 0 ? "+" : "") << r.coins << ", game time " << Seconds(r.seconds) << "\n"
      << std::flush;
}

}  // namespace

int RunAutoplay(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                const RunWorld& world) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    out << kAutoplayUsage;
    return 0;
  }
  std::optional<AutoplayOptions> options = ParseAutoplay(args, err);
  if (!options) return 2;
  // The world comes from the caller and not from the arguments, so it is filled in after parsing
  // and before the options are moved into the player.
  options->world = world;
  const auto wallStart = std::chrono::steady_clock::now();
  Autoplayer player(std::move(*options));
  const AutoplaySummary s = player.Run([&out](const PlayResult& r) { PrintResult(out, r); });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  int won = 0, lost = 0, shots = 0, kills = 0, coins = 0;
  for (const PlayResult& r : s.results) {
    (r.won ? won : lost) += 1;
    shots += r.shots;
    kills += r.kills;
    coins += r.coins;
  }
  // A challenge is counted in the totals above like a career level; this flag only decides on the
  // note in the summary line.
  const bool challenged =
      std::any_of(s.results.begin(), s.results.end(), [](const PlayResult& r) { return r.challenge; });
  out << "summary: " << won << " won, " << lost << " lost, shots " << shots << ", kills " << kills
      << ", coins " << (coins >= 0 ? "+" : "") << coins << (challenged ? "" : " (no challenge played)")
      << "\n";
  out << "ads shown:";
  if (s.adsShown.empty()) out << " none";
  bool first = true;
  for (const auto& [format, count] : s.adsShown) {
    out << (first ? " " : ", ") << format << " " << count;
    first = false;
  }
  out << "\n";
  out << "game time " << Seconds(s.gameSeconds) << ", wall time " << Seconds(wall) << "\n";
  // Checked last, so the totals of a run that stopped early are printed too.
  if (!s.finished) {
    err << "hunt autoplay: stopped: " << s.error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace hunt::app
