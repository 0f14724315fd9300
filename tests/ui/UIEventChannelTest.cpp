/*
 * Pins down the delivery rules of the event channel by recording what listeners hear in a string
 * journal. Each test subscribes lambdas, sends events and compares the whole journal, so order and
 * repeats count as much as content. A listener stays registered only while its Subscription lives,
 * so the tests keep them in locals they may never read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UIEventChannel.h"

using engine::Subscription;
using engine::UIEventChannel;

namespace {

// Subscribes a listener that writes "<tag>:<event>" into the journal.
Subscription Listen(UIEventChannel& channel, std::vector<std::string>& journal, const std::string& tag) {
  // The journal is captured by reference and must outlive the subscription; the tag is copied
  // because the caller's temporary string is gone soon after Listen returns.
  return channel.Subscribe([&journal, tag](const std::string& name) { journal.push_back(tag + ":" + name); });
}

}  // namespace

TEST(UIEventChannel, DeliversToEveryListenerInSubscriptionOrderBeforeSendReturns) {
  UIEventChannel channel;
  std::vector<std::string> journal;
  auto first = Listen(channel, journal, "graph");
  auto second = Listen(channel, journal, "hub");
  channel.Send("Loaded");
  EXPECT_EQ(journal, (std::vector<std::string>{"graph:Loaded", "hub:Loaded"}));
}

TEST(UIEventChannel, DroppedSubscriptionHearsNothingMore) {
  UIEventChannel channel;
  std::vector<std::string> journal;
  auto kept = Listen(channel, journal, "kept");
  {
    auto gone = Listen(channel, journal, "gone");
    EXPECT_EQ(channel.ListenerCount(), 2u);
  }
  channel.Send("Win");
  EXPECT_EQ(journal, (std::vector<std::string>{"kept:Win"}));
  EXPECT_EQ(channel.ListenerCount(), 1u);
}

TEST(UIEventChannel, EventSentByAListenerIsDeliveredInsideTheOuterDelivery) {
  UIEventChannel channel;
  std::vector<std::string> journal;
  auto relay = channel.Subscribe([&](const std::string& name) {
    journal.push_back("relay:" + name);
    // The nested Send re-enters this lambda, and the name check stops it from recursing without
    // end.
    if (name == "Win") channel.Send("OpenFillbox");
  });
  auto after = Listen(channel, journal, "after");
  channel.Send("Win");
  EXPECT_EQ(journal, (std::vector<std::string>{"relay:Win", "relay:OpenFillbox", "after:OpenFillbox",
                                               "after:Win"}));
}

TEST(UIEventChannel, ListenerAddedDuringDeliveryHearsOnlyLaterEvents) {
  UIEventChannel channel;
  std::vector<std::string> journal;
  Subscription late;
  auto adder = channel.Subscribe([&](const std::string&) {
    // The guard subscribes once; otherwise the second event would replace the listener under test.
    if (!late) late = Listen(channel, journal, "late");
  });
  channel.Send("Started");
  EXPECT_TRUE(journal.empty());
  channel.Send("Win");
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Win"}));
}
