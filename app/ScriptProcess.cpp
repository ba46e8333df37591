/*
 * Forks a child to do a piece of work and carries its results back over a pipe as framed messages.
 * In the child, text passes through Channel's buffer into the pipe; the parent polls that pipe,
 * cuts the bytes back into frames and hands them to a callback until end of file, the deadline or
 * an interrupt. InterruptGuard, the signal handler and the parent's wait share gCaught and gWake,
 * so a guard has to be alive for a signal to be turned into Interrupted.
 */
#include "app/ScriptProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace hunt::app {
namespace {

constexpr size_t kHeader = 5;  // type, then the payload's length as 4 bytes, low byte first

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The interrupt state a signal handler may touch: only plain values. While an
// InterruptGuard lives, the handler notes the signal and wakes the parent's
// wait through the pipe.
volatile std::sig_atomic_t gCaught = 0;
int gWake[2] = {-1, -1};
struct sigaction gPrevious[2];
constexpr int kSignals[2] = {SIGINT, SIGTERM};

extern "C" void OnInterrupt(int signal) {
  const int saved = errno;
  gCaught = signal;
  if (gWake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(gWake[1], &byte, 1);
  }
  errno = saved;
}

// Ends a child that must not go on, and reaps it.
void KillAndReap(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

InterruptGuard::InterruptGuard() {
  gCaught = 0;
  // The pipe exists before the handlers are installed, so the handler finds either a usable end or
  // -1. It is non-blocking because a write to a full pipe must not hang inside a signal handler.
  if (::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
}

// The order matters: the old handlers return before the pipe closes, so OnInterrupt cannot write
// to a closed descriptor, and raise comes last so that the signal reaches the previous handler.
// The saved handlers and the pipe are globals, so two guards must not overlap.
InterruptGuard::~InterruptGuard() {
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
  for (int& fd : gWake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  const int caught = gCaught;
  gCaught = 0;
  if (caught != 0) ::raise(caught);
}

int InterruptGuard::Caught() { return gCaught; }

// Records go out in large writes; the parent still sees them within a
// fraction of a second, and a crash report (a fatal signal, a kill on a
// timeout) loses at most that much.
constexpr size_t kChannelBuffer = size_t{64} * 1024;
constexpr auto kChannelLatency = std::chrono::milliseconds(100);

Channel::Channel(int fd) : fd_(fd), lastFlush_(std::chrono::steady_clock::now()) {
  buffer_.reserve(kChannelBuffer + 256);
}

Channel::~Channel() { Flush(); }

void Channel::Send(char type, std::string_view payload) {
  Queue(type, payload);
  Flush();
}

void Channel::Queue(char type, std::string_view payload) {
  char header[kHeader];
  header[0] = type;
  const auto size = static_cast<uint32_t>(payload.size());
  // A payload of 300 bytes (0x012C) gets the length bytes 2C 01 00 00, and the frame takes 305
  // bytes in all.
  for (int i = 0; i < 4; ++i) header[1 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  buffer_.append(header, kHeader);
  buffer_.append(payload.data(), payload.size());
  if (buffer_.size() >= kChannelBuffer || std::chrono::steady_clock::now() - lastFlush_ >= kChannelLatency)
    Flush();
}

void Channel::Flush() {
  lastFlush_ = std::chrono::steady_clock::now();
  if (buffer_.empty()) return;
  if (!broken_ && !WriteAll(fd_, buffer_.data(), buffer_.size())) broken_ = true;
  buffer_.clear();
}

ChannelLineBuf::int_type ChannelLineBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

// Writing "ab\ncd" and then "e\n" queues "ab" and "cde": the tail without a newline waits in
// line_, and a line that lies whole in the input skips that copy.
std::streamsize ChannelLineBuf::xsputn(const char* s, std::streamsize n) {
  std::string_view rest(s, static_cast<size_t>(n));
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
      line_.append(rest);
      break;
    }
    if (line_.empty()) {
      channel_.Queue(type_, rest.substr(0, end));
    } else {
      line_.append(rest.substr(0, end));
      channel_.Queue(type_, line_);
      line_.clear();
    }
    rest.remove_prefix(end + 1);
  }
  return n;
}

ChildEnd RunInChild(const std::function<void(Channel&)>& work,
                    const std::function<void(char, std::string_view)>& onMessage,
                    std::optional<double> limitSeconds) {
  if (const int caught = gCaught) throw Interrupted(caught);
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int error = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    throw std::runtime_error(std::string("cannot start a process: ") + std::strerror(error));
  }
  if (pid == 0) {
    ::close(fds[0]);
    // The child is the parent's work: it goes when the parent goes, and an
    // interrupt ends it as it would any program.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died between fork and prctl, in which case no death signal would come; a
    // changed parent id shows it.
    if (::getppid() != parent) ::_exit(1);
    // The child inherited OnInterrupt and the wake pipe, so without this a signal to the child
    // would write into the pipe the parent watches.
    for (const int signal : kSignals) std::signal(signal, SIG_DFL);
    {
      // This scope ends before _exit, which runs no destructors, so that the channel's destructor
      // writes what is still queued.
      Channel channel(fds[1]);
      try {
        work(channel);
      } catch (...) {
        // The work reports its own errors; anything else ends the child without a result.
      }
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(0);
  }
  ::close(fds[1]);
  using Clock = std::chrono::steady_clock;
  const std::optional<Clock::time_point> deadline =
      limitSeconds ? std::optional(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(*limitSeconds)))
                   : std::nullopt;
  ChildEnd end;
  std::string buffer;
  char chunk[1 << 16];
  while (true) {
    int wait = -1;
    if (deadline) {
      // Rounded up, so that 0.4 ms left waits 1 ms instead of turning into 0 and being taken for
      // the deadline.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      if (left <= 0) {
        end.timedOut = true;
        break;
      }
      wait = static_cast<int>(std::min<long long>(left, 1 << 30));
    }
    // The wake byte is not read out, so a signal that came just before this poll still makes it
    // return at once.
    pollfd watched[2] = {{fds[0], POLLIN, 0}, {gWake[0], POLLIN, 0}};
    const int ready = ::poll(watched, gWake[0] >= 0 ? 2 : 1, wait);
    if (const int caught = gCaught) {
      ::close(fds[0]);
      KillAndReap(pid);
      throw Interrupted(caught);
    }
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;  // the deadline, checked above
    const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // Zero is end of file: the parent closed its own write end after the fork, so it comes once
    // the child's copy is gone too.
    if (n <= 0) break;
    buffer.append(chunk, static_cast<size_t>(n));
    size_t at = 0;
    // One read may hold several frames or part of one; an incomplete frame stays in the buffer for
    // the next read. The payload view points into that buffer, so onMessage must copy what it
    // keeps.
    while (buffer.size() - at >= kHeader) {
      uint32_t size = 0;
      for (int i = 0; i < 4; ++i)
        size |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[at + 1 + i])) << (8 * i);
      if (buffer.size() - at - kHeader < size) break;
      onMessage(buffer[at], std::string_view(buffer).substr(at + kHeader, size));
      at += kHeader + size;
    }
    buffer.erase(0, at);
  }
  ::close(fds[0]);
  if (end.timedOut) {
    KillAndReap(pid);
    return end;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      throw std::runtime_error(std::string("cannot wait for a process: ") + std::strerror(errno));
    if (const int caught = gCaught) {
      KillAndReap(pid);
      throw Interrupted(caught);
    }
  }
  if (WIFEXITED(status)) {
    end.exited = true;
    end.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    end.signal = WTERMSIG(status);
  }
  return end;
}

std::string SignalName(int signal) {
  const char* abbrev = sigabbrev_np(signal);
  const char* text = strsignal(signal);
  std::string name = abbrev ? "SIG" + std::string(abbrev) : "signal " + std::to_string(signal);
  if (text) name += " (" + std::string(text) + ")";
  return name;
}

// The output is collected in the child and sent after the command returns, so a crash or an
// exception before that leaves both texts empty and the status at -1; an exception still shows as
// a normal exit with 0.
CommandRun RunCommandInChild(const std::function<int(std::ostream& out, std::ostream& err)>& command) {
  CommandRun run;
  run.end = RunInChild(
      [&](Channel& channel) {
        std::ostringstream out, err;
        const int status = command(out, err);
        channel.Send('o', out.str());
        channel.Send('e', err.str());
        channel.Send('s', std::to_string(status));
      },
      [&](char type, std::string_view payload) {
        if (type == 'o') run.out += payload;
        if (type == 'e') run.err += payload;
        if (type == 's') run.status = std::stoi(std::string(payload));
      });
  return run;
}

}  // namespace hunt::app
