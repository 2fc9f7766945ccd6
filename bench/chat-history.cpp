// Driver of bench/chat-history: sends messages into a history, then starts a core over it.
// Usage: chat-history <data folder> <messages to send>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <kestrova/kestrova.hh>
#include <string>

using namespace kestrova;
using Clock = std::chrono::steady_clock;

static double msSince(Clock::time_point start) {
	return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int main(int argc, char **argv) {
	if (argc != 3) return 2;
	const std::string folder = argv[1];
	const int count = std::atoi(argv[2]);
	Factory::get()->setDataDir(folder);
	// Takes in both createCore and start, over whatever the data folder already holds. The
	// messages sent further down come too late to count in this time.
	auto start = Clock::now();
	auto core = Factory::get()->createCore(folder + "/rc", "", nullptr);
	core->start();
	const double startMs = msSince(start);
	// Account and room are made only when the core has none, so runs that find them add to the
	// same conversation.
	if (!core->getDefaultAccount()) {
		auto params = core->createAccountParams();
		params->setIdentityAddress(Address::parse("sip:me@x.org"));
		auto account = core->createAccount(params);
		core->addAccount(account);
		core->setDefaultAccount(account);
	}
	auto rooms = core->getChatRooms();
	std::shared_ptr<ChatRoom> room = rooms.empty() ? nullptr : rooms.front();
	if (!room) {
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		room = core->createChatRoom(params, {Address::parse("sip:bob@x.org")});
	}
	// Read before the loop, so it is the history that goes with startMs, without this run's
	// messages.
	const int history = room->getHistorySize();
	start = Clock::now();
	for (int i = 0; i < count; ++i) {
		room->createMessageFromUtf8("message " + std::to_string(i) + ", a few words as people write them")->send();
		// One turn of the core per message, counted in the time per message.
		core->iterate();
	}
	const double sendMs = msSince(start);
	// A count of 0 measures the start alone; the test keeps 0 from being the divisor and prints
	// 0.000.
	std::printf("%.1f %d %.3f\n", startMs, history, count ? sendMs / count : 0.0);
	core->stop();
	return 0;
}
