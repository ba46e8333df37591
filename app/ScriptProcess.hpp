#pragma once
// ScriptProcess: runs a piece of work in a child process, so that it starts
// from a fresh process state and a crash ends only the child. The child
// speaks to the parent through a Channel of framed messages, which the parent
// reads as they come.
//
//   RunInChild(work, onMessage, limit)
//                                 fork; the child runs work(channel) and ends at once
//                                 (no exit handlers); the parent hands each message to
//                                 onMessage(type, payload) and returns how the child ended.
//                                 A child still running after `limit` seconds of wall time
//                                 is killed (timedOut). Throws Interrupted when the run
//                                 was interrupted (see InterruptGuard); the child is then
//                                 killed first.
//   Channel::Send(type, payload)  one whole message, now (with whatever is queued before it);
//                                 dropped when the parent is gone
//   Channel::Queue(type, payload) the same, buffered: written when the buffer fills, a tenth
//                                 of a second after the last write, at the next Send, or
//                                 when the channel goes
//   ChannelLineBuf(channel, type) a stream buffer that queues each complete line
//                                 (without its '\n') as one message
//   SignalName(signal)            "SIGSEGV (Segmentation fault)"
//   InterruptGuard                while one lives, SIGINT and SIGTERM only mark the run as
//                                 interrupted, so that what the caller made (temporary
//                                 folders) goes as the stack unwinds; when it goes, the
//                                 previous handlers return and a caught signal is raised
//                                 again, ending the process as the signal would have
//
// The caller flushes its own output streams before RunInChild; the standard
// streams are flushed there, so nothing buffered is written twice. A child
// dies with its parent, and takes the signals' default actions.

#include <chrono>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>

namespace hunt::app {

class Channel {
 public:
  explicit Channel(int fd);
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel();
  void Send(char type, std::string_view payload);
  void Queue(char type, std::string_view payload);
  void Flush();

 private:
  int fd_;
  bool broken_ = false;  // the parent is gone
  std::string buffer_;
  std::chrono::steady_clock::time_point lastFlush_;
};

class ChannelLineBuf : public std::streambuf {
 public:
  ChannelLineBuf(Channel& channel, char type) : channel_(channel), type_(type) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  Channel& channel_;
  char type_;
  std::string line_;
};

struct ChildEnd {
  bool exited = false;  // ended by exit; else by a signal
  int exitStatus = 0;
  int signal = 0;
  bool timedOut = false;  // killed at the wall-time limit
};

std::string SignalName(int signal);

class Interrupted : public std::runtime_error {
 public:
  explicit Interrupted(int signal)
      : std::runtime_error("interrupted by " + SignalName(signal)), signal_(signal) {}
  int signal() const { return signal_; }

 private:
  int signal_;
};

class InterruptGuard {
 public:
  InterruptGuard();
  ~InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  // The signal caught so far, or 0.
  static int Caught();
};

ChildEnd RunInChild(const std::function<void(Channel&)>& work,
                    const std::function<void(char type, std::string_view payload)>& onMessage,
                    std::optional<double> limitSeconds = std::nullopt);

// One of the application's commands run through RunInChild, so that it finds
// the game's static state as a cold start leaves it: what it wrote to its
// two streams and the status it returned (-1 when it did not return).
struct CommandRun {
  ChildEnd end;
  int status = -1;
  std::string out, err;
};
CommandRun RunCommandInChild(const std::function<int(std::ostream& out, std::ostream& err)>& command);

}  // namespace hunt::app
