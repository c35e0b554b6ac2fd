// The turn that threads and signal handlers take before they change the
// terminal: a waiting thread gets it soon after it is let go, the holder's
// own thread goes on at once, and a holder that never lets go holds the
// others up for about two seconds only.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "terminal/terminalrestore.h"

namespace {

using orvalith::detail::restore;
using orvalith::detail::terminal_turn;
using clock_type = std::chrono::steady_clock;

TEST(TerminalTurn, AWaitingThreadGetsItSoonAfterItIsLetGo) {
  clock_type::time_point let_go, got;
  std::thread waiter;
  {
    terminal_turn held;
    waiter = std::thread([&] {
      terminal_turn mine;
      got = clock_type::now();
      EXPECT_TRUE(pthread_equal(restore().turn_owner.load(), pthread_self()));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    let_go = clock_type::now();
  }
  waiter.join();
  EXPECT_LT(got - let_go, std::chrono::milliseconds(200));
  EXPECT_EQ(restore().turn.load(), 0);
}

TEST(TerminalTurn, TheHoldersOwnThreadGoesOnAndKeepsIt) {
  terminal_turn outer;
  auto start = clock_type::now();
  { terminal_turn inner; }
  EXPECT_LT(clock_type::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(restore().turn.load(), 1) << "the inner turn gave away the outer one";
}

TEST(TerminalTurn, AHolderThatNeverLetsGoHoldsOthersUpForAboutTwoSeconds) {
  terminal_turn stuck;
  auto took = std::make_shared<std::promise<clock_type::duration>>();
  auto waited = took->get_future();
  // Detached, so that a waiter that never gives up fails the test instead
  // of hanging it.
  std::thread([&took] {
    auto start = clock_type::now();
    terminal_turn anyway;
    took->set_value(clock_type::now() - start);
  }).detach();
  ASSERT_EQ(waited.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  auto waited_for = waited.get();
  EXPECT_GE(waited_for, std::chrono::milliseconds(1900));
  EXPECT_LT(waited_for, std::chrono::seconds(6));
  EXPECT_TRUE(pthread_equal(restore().turn_owner.load(), pthread_self()));
}

}  // namespace
