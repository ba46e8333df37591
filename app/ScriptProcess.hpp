#pragma once
// ScriptProcess: runs a piece of work in a child process, so that it starts
// from a fresh process state and a crash ends only the child. The child
// speaks to the parent through a Channel of framed messages, which the parent
// reads as they come.
//
//   RunInChild(work, onMessage)   fork; the child runs work(channel) and ends at once
//                                 (no exit handlers); the parent hands each message to
//                                 onMessage(type, payload) and returns how the child ended
//   Channel::Send(type, payload)  one whole message, now (with whatever is queued before it);
//                                 dropped when the parent is gone
//   Channel::Queue(type, payload) the same, buffered: written when the buffer fills, a tenth
//                                 of a second after the last write, at the next Send, or
//                                 when the channel goes
//   ChannelLineBuf(channel, type) a stream buffer that queues each complete line
//                                 (without its '\n') as one message
//   SignalName(signal)            "SIGSEGV (Segmentation fault)"
//
// The caller flushes its own output streams before RunInChild; the standard
// streams are flushed there, so nothing buffered is written twice.

#include <chrono>
#include <functional>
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
};

ChildEnd RunInChild(const std::function<void(Channel&)>& work,
                    const std::function<void(char type, std::string_view payload)>& onMessage);

std::string SignalName(int signal);

}  // namespace hunt::app
