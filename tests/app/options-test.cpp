// The command line: device bindings and the data folder into the options record.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "app/globals.h"
#include "race/voice-calls.h"

namespace {

using app::ParseResult;

// app::options is global. Each test saves it before and restores it after, so parsed values never
// carry over into the next test.
class Options : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = app::options; }
  void TearDown() override { app::options = saved_; }

  // Parse prepends the program name as argv[0] and hands out the error message only when asked.
  static ParseResult Parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "karvelon");
    std::string message;
    ParseResult result = app::ParseOptions(static_cast<int>(args.size()), args.data(), message);
    if (error) *error = message;
    return result;
  }

  app::Options saved_;
};

TEST_F(Options, DefaultsWithoutArguments) {
  EXPECT_EQ(Parse({}), ParseResult::kRun);
  EXPECT_EQ(app::options.dir, ".");
  EXPECT_EQ(app::options.com1, "");
  EXPECT_FALSE(app::options.simulate);
  EXPECT_EQ(app::options.lpt[1], "");
  EXPECT_EQ(app::options.sound, platform::SoundMode::kAuto);
  EXPECT_EQ(app::options.voice, 0u) << "no speech unless asked for";
}

// Each option takes its value either as the next argument or after '='.
TEST_F(Options, ValuesSeparateOrAfterEqualsSign) {
  ASSERT_EQ(Parse({"--dir", "/tmp/race", "--com1=/dev/ttyUSB0", "--com2", "/dev/ttyS1", "--lpt1",
                   "laser", "--lpt2=out.txt", "--lpt3", "/tmp/lpt3"}),
            ParseResult::kRun);
  EXPECT_EQ(app::options.dir, "/tmp/race");
  EXPECT_EQ(app::options.com1, "/dev/ttyUSB0");
  EXPECT_EQ(app::options.com2, "/dev/ttyS1");
  EXPECT_EQ(app::options.lpt[1], "laser");
  EXPECT_EQ(app::options.lpt[2], "out.txt");
  EXPECT_EQ(app::options.lpt[3], "/tmp/lpt3");
}

// The text after '=' is kept whole, not split at its commas.
TEST_F(Options, SimulateKeepsItsOptionTextAsGiven) {
  ASSERT_EQ(Parse({"--simulate"}), ParseResult::kRun);
  EXPECT_TRUE(app::options.simulate);
  EXPECT_EQ(app::options.simulate_options, "");
  ASSERT_EQ(Parse({"--simulate=club,lanes=6,seed=3"}), ParseResult::kRun);
  EXPECT_EQ(app::options.simulate_options, "club,lanes=6,seed=3");
}

// After a separate sound choice, the options that follow are still parsed.
TEST_F(Options, SoundTakesItsChoiceEitherWay) {
  ASSERT_EQ(Parse({"--sound=bell"}), ParseResult::kRun);
  EXPECT_EQ(app::options.sound, platform::SoundMode::kBell);
  ASSERT_EQ(Parse({"--sound", "off", "--dir", "x"}), ParseResult::kRun);
  EXPECT_EQ(app::options.sound, platform::SoundMode::kOff);
  EXPECT_EQ(app::options.dir, "x");
  ASSERT_EQ(Parse({"--sound=card"}), ParseResult::kRun);
  EXPECT_EQ(app::options.sound, platform::SoundMode::kCard);
}

// A bare --voice means every kind and does not consume the next argument. A list after '=' becomes
// the OR of the listed kinds' bits.
TEST_F(Options, VoiceAloneSpeaksEveryKindOrOnlyThoseListed) {
  ASSERT_EQ(Parse({"--voice", "--dir", "x"}), ParseResult::kRun);
  EXPECT_EQ(app::options.voice, race::kAllVoiceKinds);
  EXPECT_EQ(app::options.dir, "x") << "the next argument is not a list of kinds";
  ASSERT_EQ(Parse({"--voice=end,best"}), ParseResult::kRun);
  EXPECT_EQ(app::options.voice,
            race::VoiceBit(race::VoiceKind::kEnd) | race::VoiceBit(race::VoiceKind::kBest));
}

TEST_F(Options, WebTakesItsAddressAfterAnEqualsSignOrAsTheNextArgument) {
  struct Case {
    std::vector<const char*> args;
    std::string address;
    std::string dir;
  };
  // In the last case the argument after --web starts with "--", so it is read as an option and the
  // address stays empty.
  const Case kCases[] = {
      {{"--web"}, "", "."},
      {{"--web=127.0.0.1:8080"}, "127.0.0.1:8080", "."},
      {{"--web", "127.0.0.1:9000", "--dir", "d"}, "127.0.0.1:9000", "d"},
      {{"--web", "--dir", "d"}, "", "d"},  // the next option is no address
  };
  for (const Case& c : kCases) {
    // Each case starts from the saved options, because the earlier case's parse left its values in
    // the global.
    app::options = saved_;
    ASSERT_EQ(Parse(c.args), ParseResult::kRun) << c.args[0];
    EXPECT_TRUE(app::options.web);
    EXPECT_EQ(app::options.web_address, c.address);
    EXPECT_EQ(app::options.dir, c.dir);
  }
  app::options = saved_;
  ASSERT_EQ(Parse({}), ParseResult::kRun);
  EXPECT_FALSE(app::options.web) << "off unless asked for";
}

// --help wins even after other options, and --version wins even before an unknown option.
TEST_F(Options, HelpAndVersionWinOverTheRest) {
  EXPECT_EQ(Parse({"--dir", "x", "--help"}), ParseResult::kHelp);
  EXPECT_EQ(Parse({"--version", "--bogus"}), ParseResult::kVersion);
  EXPECT_STREQ(app::kVersionText, "KARVELON 4.2 (21.11.2003)");
}

TEST_F(Options, MistakesAreErrorsWithAMessage) {
  // The cases cover an unknown option and a bare word. They also cover a value that is missing or
  // empty after '=', lpt4 when only lpt1 to lpt3 are accepted, and a single-dash form. The rest
  // are a value given to --help, an unknown sound choice, an option standing where the sound
  // choice should be, an empty voice list, and a list with a kind that is not accepted.
  const std::vector<std::vector<const char*>> kCases = {
      {"--bogus"},           {"race-data"},        {"--dir"},
      {"--com1="},           {"--lpt4", "x"},      {"-d", "x"},
      {"--help=yes"},        {"--sound"},          {"--sound="},
      {"--sound=loud"},      {"--sound", "--dir"}, {"--voice="},
      {"--voice=best,laps"},
  };
  for (const auto& args : kCases) {
    std::string error;
    EXPECT_EQ(Parse(args, &error), ParseResult::kError) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
