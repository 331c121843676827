// The project configured with flags that would change what play computes:
// fast math and fp contraction are undone after them on every compile line,
// and what cannot be undone (-Ofast's start-up file that flushes subnormal
// numbers) stops the configure with a message. Configures only, into a
// scratch folder; nothing is built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Configure {
  int status = -1;
  std::string output;
  std::string commands;  // compile_commands.json
};

Configure RunConfigure(const std::string& folder, const std::vector<std::string>& settings) {
  std::string command = std::string("'") + LUME_CMAKE_COMMAND + "' -S '" + LUME_SOURCE_DIR + "' -B '" + folder +
                        "' -G '" + LUME_GENERATOR + "' -DCMAKE_MAKE_PROGRAM='" + LUME_MAKE_PROGRAM + "' -DCMAKE_C_COMPILER='" +
                        LUME_C_COMPILER + "' -DCMAKE_CXX_COMPILER='" + LUME_CXX_COMPILER +
                        "' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUME_GAME_ONLY=ON";
  for (const std::string& setting : settings) command += " '" + setting + "'";
  command += " > '" + folder + ".log' 2>&1";
  Configure result;
  result.status = std::system(command.c_str());
  auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  result.output = slurp(folder + ".log");
  result.commands = slurp(folder + "/compile_commands.json");
  return result;
}

// Every compile command: `flag` given, then both forced rules after it.
::testing::AssertionResult RulesFollow(const std::string& commands, const std::string& flag) {
  size_t count = 0;
  for (size_t at = commands.find("\"command\""); at != std::string::npos; at = commands.find("\"command\"", at + 1)) {
    const std::string line = commands.substr(at, commands.find('\n', at) - at);
    const size_t given = line.find(flag);
    const size_t fast = line.rfind("-fno-fast-math");
    const size_t contract = line.rfind("-ffp-contract=off");
    if (given == std::string::npos || fast == std::string::npos || contract == std::string::npos || fast < given ||
        contract < given) {
      return ::testing::AssertionFailure() << "not after " << flag << ": " << line;
    }
    ++count;
  }
  if (count < 100) return ::testing::AssertionFailure() << count << " compile commands";
  return ::testing::AssertionSuccess();
}

TEST(FloatRules, FlagsThatChangePlayAreUndoneOrRefusedAtConfigure) {
  const struct {
    const char* label;
    std::vector<std::string> settings;
    bool refused;
    const char* given;  // the flag the compile lines hold, when configured
  } rows[] = {
      {"-ffast-math", {"-DCMAKE_CXX_FLAGS=-ffast-math"}, false, "-ffast-math"},
      {"fp contraction", {"-DCMAKE_CXX_FLAGS=-O3 -ffp-contract=fast"}, false, "-ffp-contract=fast"},
      {"-ffast-math at link", {"-DCMAKE_EXE_LINKER_FLAGS=-ffast-math"}, false, nullptr},
      {"-Ofast in the build type's flags", {"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-Ofast -g"}, true, nullptr},
      {"-Ofast at link", {"-DCMAKE_EXE_LINKER_FLAGS=-Ofast"}, true, nullptr},
  };
  std::string pattern = (fs::temp_directory_path() / "lume-float-rules-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path scratch = pattern;
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const std::string folder = (scratch / ("b" + std::to_string(n++))).string();
    const Configure c = RunConfigure(folder, row.settings);
    if (row.refused) {
      EXPECT_NE(c.status, 0) << c.output;
      EXPECT_NE(c.output.find("break the floating-point rules replays depend on"), std::string::npos) << c.output;
    } else {
      ASSERT_EQ(c.status, 0) << c.output;
      if (row.given != nullptr) {
        EXPECT_TRUE(RulesFollow(c.commands, row.given));
      }
    }
  }
  std::error_code error;
  fs::remove_all(scratch, error);
}
}  // namespace
