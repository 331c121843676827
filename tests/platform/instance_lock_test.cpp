// The instance lock's socket: a refused copy's call reaches the copy holding
// the lock, which answers once it has looked (and run what it does for a
// call); with nobody listening, a socket left by a copy that crashed, or a
// holder that never looks, the caller has no answer: at once where nobody
// can answer, after its wait where the holder is busy.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <ostream>
#include <thread>

#include "support/game_folder.h"

namespace {

constexpr const char* kLock = "./STGPartClass.lock";
constexpr const char* kSocket = "./STGPartClass.sock";

std::atomic<int> g_answers{0};
void CountAnswer() { ++g_answers; }

// A socket file with nobody behind it, as a copy that crashed leaves.
void LeaveDeadSocket() {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, kSocket);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class LockHolderCall : public ::testing::Test {
 protected:
  void SetUp() override { g_answers = 0; }
  void TearDown() override { platform::ReleaseInstanceLock(); }
  TempGameFolder folder_{false};
};

TEST_F(LockHolderCall, IsAnsweredOnceTheHolderLooks) {
  LeaveDeadSocket();  // replaced by the new holder
  ASSERT_TRUE(platform::AcquireInstanceLock(kLock));
  EXPECT_FALSE(platform::AnswerLockCallers(&CountAnswer)) << "nobody called yet";
  auto first = std::async(std::launch::async, [] { return platform::CallLockHolder(kLock, 30000); });
  auto second = std::async(std::launch::async, [] { return platform::CallLockHolder(kLock, 30000); });
  // Both wait in the backlog until the holder looks; one look answers what came.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (g_answers.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    platform::AnswerLockCallers(&CountAnswer);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A caller that came after the first look is answered at the next.
  while (!(first.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready &&
           second.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready) &&
         std::chrono::steady_clock::now() < deadline) {
    platform::AnswerLockCallers(&CountAnswer);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
  EXPECT_GE(g_answers.load(), 1);
  EXPECT_LE(g_answers.load(), 2);
  EXPECT_FALSE(platform::AnswerLockCallers(&CountAnswer)) << "each call is answered once";
}

enum class Holder { None, Crashed, NeverLooks };
struct Case {
  const char* name;
  Holder holder;
  int waitMs;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UnansweredLockHolderCall : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { platform::ReleaseInstanceLock(); }
  TempGameFolder folder_{false};
};

TEST_P(UnansweredLockHolderCall, EndsWithinItsWait) {
  const Case c = GetParam();
  if (c.holder == Holder::Crashed) LeaveDeadSocket();
  if (c.holder == Holder::NeverLooks) {
    ASSERT_TRUE(platform::AcquireInstanceLock(kLock));
  }
  bool answered = true;
  const double seconds = SecondsOf([&] { answered = platform::CallLockHolder(kLock, c.waitMs); });
  EXPECT_FALSE(answered);
  if (c.holder == Holder::NeverLooks) {
    EXPECT_GE(seconds, c.waitMs / 1000.0 * 0.9) << "it waited for the answer";
    EXPECT_LT(seconds, c.waitMs / 1000.0 + 5.0) << "and no longer";
  } else {
    EXPECT_LT(seconds, 5.0) << "nobody could answer: it did not wait " << c.waitMs << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(Holders, UnansweredLockHolderCall,
                         ::testing::Values(Case{"NobodyListens", Holder::None, 20000},
                                           Case{"ASocketLeftByACrash", Holder::Crashed, 20000},
                                           Case{"AHolderThatNeverLooks", Holder::NeverLooks, 300}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
