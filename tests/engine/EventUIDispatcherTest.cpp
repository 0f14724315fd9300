/*
 * Checks the hub that connects game code and screens through a shared UI event channel. Raise
 * sends a name into the channel, and the hub, itself a listener there, runs the handlers
 * registered under that name before Raise returns. The fixture records handler calls in one
 * journal and what a second listener hears in another list, so both order and reach can be
 * compared. The later fixture replaces that bare listener's role with a real screen graph to check
 * movement between nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UIEventChannel.h"

namespace {

class EventUIDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container.Bind(channel);
    dispatcher = &Place(container);
    graph = channel.Subscribe([this](const std::string& name) { graphSaw.push_back(name); });
  }

  // The dispatcher on its own object, injected from `from` before it wakes.
  EventUIDispatcher& Place(engine::Container& from) {
    auto object = std::make_unique<engine::GameObject>("UI");
    // The reference stays good after the object is moved into the scene, because only ownership of
    // the heap object changes hands. Tests use it as a non-owning handle.
    auto& component = object->AddComponent<EventUIDispatcher>();
    scene.Adopt(std::move(object), nullptr, &from);
    return component;
  }

  // A handler that writes its tag into the journal.
  EventUIDispatcher::Handler Note(const std::string& tag) {
    // The tag is captured by value, so the handler can outlive the argument, while the journal is
    // reached through the fixture.
    return [this, tag] { journal.push_back(tag); };
  }

  engine::Scene scene;
  engine::Container container;
  engine::UIEventChannel channel;
  EventUIDispatcher* dispatcher = nullptr;
  engine::Subscription graph;  // stands for the screen graph
  std::vector<std::string> graphSaw;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(EventUIDispatcherTest, HandlersRunInRegistrationOrderBeforeRaiseReturns) {
  dispatcher->AddHandler("ToMenu", Note("reload"));
  dispatcher->AddHandler("ToMenu", Note("caption"));
  dispatcher->AddHandler("ToMenu", Note("first-level"));
  dispatcher->AddHandler("Win", Note("win"));
  dispatcher->Raise("ToMenu");
  EXPECT_EQ(journal, (std::vector<std::string>{"reload", "caption", "first-level"}));
  // The graph's listener hears the name once, however many handlers were registered for it.
  EXPECT_EQ(graphSaw, (std::vector<std::string>{"ToMenu"}));
}

TEST_F(EventUIDispatcherTest, HandlerRegisteredTwiceRunsTwice) {
  auto handler = Note("twice");
  dispatcher->AddHandler("Started", handler);
  dispatcher->AddHandler("Started", handler);
  dispatcher->Raise("Started");
  EXPECT_EQ(journal, (std::vector<std::string>{"twice", "twice"}));
  // Handlers are not compared or merged: the same function added twice counts as two entries.
  EXPECT_EQ(dispatcher->HandlerCount("Started"), 2u);
}

TEST_F(EventUIDispatcherTest, EventWithoutHandlersStillReachesTheScreenGraph) {
  dispatcher->AddHandler("Win", Note("win"));
  for (const char* name : {"Loaded", "OpenFillbox"}) dispatcher->Raise(name);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(graphSaw, (std::vector<std::string>{"Loaded", "OpenFillbox"}));
}

TEST_F(EventUIDispatcherTest, EventsSentByTheScreensReachTheHandlers) {
  dispatcher->AddHandler("Break", Note("break"));
  // Sending straight into the channel bypasses Raise, which shows that the handlers hang on the
  // channel subscription and not on the Raise call.
  channel.Send("Break");  // a button of the match screen, not game code
  EXPECT_EQ(journal, (std::vector<std::string>{"break"}));
}

TEST_F(EventUIDispatcherTest, EventRaisedByAHandlerIsHandledBeforeTheNextHandlerOfTheOuterEvent) {
  dispatcher->AddHandler("Win", [this] {
    journal.push_back("win-1");
    // Raise is re-entrant: this inner call runs the "OpenFillbox" handler to its end before the
    // line below it, and "win-2" still has to wait for its turn.
    dispatcher->Raise("OpenFillbox");
    journal.push_back("win-1 back");
  });
  dispatcher->AddHandler("Win", Note("win-2"));
  dispatcher->AddHandler("OpenFillbox", Note("fillbox"));
  dispatcher->Raise("Win");
  EXPECT_EQ(journal, (std::vector<std::string>{"win-1", "fillbox", "win-1 back", "win-2"}));
  // No queue: the screen graph listens after the hub, so the nested event reaches it first.
  EXPECT_EQ(graphSaw, (std::vector<std::string>{"OpenFillbox", "Win"}));
}

TEST_F(EventUIDispatcherTest, HandlerAddedDuringDeliveryWaitsForTheNextEvent) {
  dispatcher->AddHandler("ToMenu", [this] {
    journal.push_back("adder");
    // Enough additions to move the list in memory while it is being walked.
    for (int i = 0; i < 32; ++i) dispatcher->AddHandler("ToMenu", Note("added"));
  });
  dispatcher->Raise("ToMenu");
  EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
  journal.clear();
  dispatcher->Raise("ToMenu");
  // The second event runs the adder and the 32 handlers from the first one, 33 in all. The 32 that
  // the adder registers this time wait again.
  ASSERT_EQ(journal.size(), 33u);
  EXPECT_EQ(journal.front(), "adder");
  EXPECT_EQ(journal.back(), "added");
}

TEST_F(EventUIDispatcherTest, DestroyedDispatcherStopsListening) {
  dispatcher->AddHandler("Win", Note("win"));
  scene.Destroy(dispatcher->gameObject());
  scene.Step(0.1f);
  // The event goes through the channel because the dispatcher pointer must not be used once its
  // object has been destroyed.
  channel.Send("Win");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(channel.ListenerCount(), 1u);  // only the screen graph is left
}

TEST_F(EventUIDispatcherTest, WithoutAChannelRaiseIsLoggedAndLost) {
  engine::LogCapture logs;
  engine::Container empty;
  // This second dispatcher gets a container without a channel, while the fixture's own one keeps
  // its channel. Its "Win" handler stays silent too: without a channel, even the dispatcher's own
  // handlers are not called.
  auto& lonely = Place(empty);
  lonely.AddHandler("Win", Note("win"));
  lonely.Raise("Win");
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "[EventUIDispatcher] No UI event channel"));
}

namespace {

// The dispatcher with a real screen graph: Menu --"Loaded"--> Countdown.
class EventUIDispatcherGraphTest : public EventUIDispatcherTest {
 protected:
  void SetUp() override {
    // The base set-up must run first, as it binds the channel and creates the dispatcher used
    // below. The graph is adopted with the same container, so both share one channel.
    EventUIDispatcherTest::SetUp();
    auto object = std::make_unique<engine::GameObject>("Screens");
    screens = &object->AddComponent<engine::ScreenGraph>();
    // Null view references are enough here, since the tests look only at which node is active.
    screens->AddNode("Menu", engine::Ref<engine::UIView>());
    screens->AddNode("Countdown", engine::Ref<engine::UIView>());
    screens->AddTransition("Menu", "Loaded", "Countdown");
    screens->SetStartNode("Menu");
    scene.Adopt(std::move(object), nullptr, &container);
    scene.Step(0.1f);
    dispatcher->SetGraphController(screens);
    // Subscribing after the first step keeps any entry into the start node out of the moves, so
    // each test begins with an empty list.
    moved = screens->NodeChanged.Subscribe(
        [this](const std::string& from, const std::string& to) { moves.push_back(from + ">" + to); });
  }

  engine::ScreenGraph* screens = nullptr;
  engine::Subscription moved;
  std::vector<std::string> moves;
};

}  // namespace

TEST_F(EventUIDispatcherGraphTest, GoToNodeOfTheActiveNodeLeavesTheGraphAlone) {
  dispatcher->GoToNode("Menu");
  EXPECT_TRUE(moves.empty());
  dispatcher->GoToNode("Countdown");
  // One entry shows that the earlier call for the already active "Menu" caused no node change, not
  // even one from "Menu" to itself.
  EXPECT_EQ(moves, (std::vector<std::string>{"Menu>Countdown"}));
  EXPECT_EQ(screens->ActiveNodeName(), "Countdown");
}

TEST_F(EventUIDispatcherGraphTest, UnhandledEventRaisedByCodeStillMovesTheScreenGraph) {
  dispatcher->Raise("Loaded");
  EXPECT_TRUE(journal.empty());
  // The transition is complete when Raise returns; no scene step is needed in between.
  EXPECT_EQ(screens->ActiveNodeName(), "Countdown");
}

TEST_F(EventUIDispatcherTest, GoToNodeWithoutAScreenGraphIsLogged) {
  engine::LogCapture logs;
  // The plain fixture never calls SetGraphController, so the request has no target and ends in a
  // warning.
  dispatcher->GoToNode("Menu");
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "[EventUIDispatcher] No screen graph to go to \"Menu\""));
}
