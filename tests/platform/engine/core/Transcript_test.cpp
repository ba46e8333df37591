// The transcript writer: records written field by field give the bytes the
// Json form gives, the stamp is formatted once per moment, nothing is done
// when nothing wants records, and a failing sink is noticed.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "platform/engine/core/Transcript.hpp"

namespace hunt {
namespace {

struct Clock {
  TranscriptTimes now{3, 0.05, 0.0500004};
  int utcCalls = 0;
  int timeCalls = 0;
};

Transcript Make(Clock& clock) {
  return Transcript(
      [&clock] {
        ++clock.timeCalls;
        return clock.now;
      },
      [&clock] {
        ++clock.utcCalls;
        return DateTime::FromIso8601("2026-01-01T09:00:00Z")->AddSeconds(clock.now.realTime);
      });
}

TEST(TranscriptTest, FieldByFieldWritesTheBytesOfTheJsonForm) {
  Clock clock;
  Transcript transcript = Make(clock);
  std::ostringstream out;
  transcript.SetSink(&out);
  transcript.Add("analytics",
                 {{"event", "Level \"3\"\n"},
                  {"params", Json::array({Json::array({"LevelNo", 3}), Json::array({"x", nullptr})})},
                  {"volume", JsonFloat(0.1f)},
                  {"empty", Json::object()}});
  const std::string fromJson = out.str();
  out.str("");
  transcript.Begin("analytics")
      .Field("event", "Level \"3\"\n")
      .OpenArray("params")
      .OpenArray()
      .Item("LevelNo")
      .Item(3)
      .Close()
      .OpenArray()
      .Item("x")
      .Item(nullptr)
      .Close()
      .Close()
      .Field("volume", 0.1f)
      .OpenObject("empty");  // left open: the record's end closes it
  EXPECT_EQ(out.str(), fromJson);
  EXPECT_EQ(fromJson,
            "{\"f\":3,\"t\":0.05,\"rt\":0.05,\"utc\":\"2026-01-01T09:00:00.050Z\",\"k\":\"analytics\","
            "\"event\":\"Level \\\"3\\\"\\n\",\"params\":[[\"LevelNo\",3],[\"x\",null]],\"volume\":0.1,"
            "\"empty\":{}}\n");
}

TEST(TranscriptTest, TheStampIsFormattedOncePerMomentAndOnlyWhenWanted) {
  Clock clock;
  Transcript transcript = Make(clock);
  transcript.Begin("log").Field("msg", "nobody listens");
  transcript.Add("log", {{"msg", "nor here"}});
  EXPECT_EQ(clock.timeCalls, 0);
  EXPECT_EQ(transcript.size(), 0u);

  transcript.SetKeepInMemory(true);
  for (int i = 0; i < 5; ++i) transcript.Begin("log").Field("i", i);
  EXPECT_EQ(clock.utcCalls, 1);
  clock.now.realTime += 3600;  // time passed without frames: a new moment
  transcript.Begin("focus").Field("value", true);
  EXPECT_EQ(clock.utcCalls, 2);
  ASSERT_EQ(transcript.size(), 6u);
  EXPECT_EQ(transcript.records()[4]["i"], 4);
  EXPECT_EQ(transcript.records()[5]["utc"], "2026-01-01T10:00:00.050Z");
}

TEST(TranscriptTest, ARecordWrittenWhileAnotherIsOpenComesFirstAndBothStayWhole) {
  Clock clock;
  Transcript transcript = Make(clock);
  transcript.SetKeepInMemory(true);
  {
    TranscriptRecord outer = transcript.Begin("outer");
    outer.Field("a", 1);
    transcript.Begin("inner").Field("b", 2);
    outer.Field("c", 3);
  }
  ASSERT_EQ(transcript.size(), 2u);
  EXPECT_EQ(transcript.records()[0]["k"], "inner");
  EXPECT_EQ(transcript.records()[1]["c"], 3);
  EXPECT_EQ(transcript.records()[1]["a"], 1);
}

TEST(TranscriptTest, AFieldNamedLikeTheEnvelopeReplacesItsValueInPlace) {
  Clock clock;
  Transcript transcript = Make(clock);
  std::ostringstream out;
  transcript.SetSink(&out);
  transcript.Add("x", {{"k", "y"}, {"z", 1}});
  EXPECT_EQ(out.str(),
            "{\"f\":3,\"t\":0.05,\"rt\":0.05,\"utc\":\"2026-01-01T09:00:00.050Z\",\"k\":\"y\",\"z\":1}\n");
}

// A stream buffer that refuses everything, like a file on a full disk.
class FullDisk : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(TranscriptTest, ASinkThatRefusesWritesIsNoticed) {
  Clock clock;
  Transcript transcript = Make(clock);
  FullDisk full;
  std::ostream out(&full);
  transcript.SetSink(&out);
  EXPECT_FALSE(transcript.sinkFailed());
  transcript.Begin("log").Field("msg", "lost");
  EXPECT_TRUE(transcript.sinkFailed());
}

}  // namespace
}  // namespace hunt
