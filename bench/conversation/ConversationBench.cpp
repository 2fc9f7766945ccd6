// A long conversation in the message view's model: N messages (default 10,000; some with files, some notices and
// calls) in the SDK layer's database, shown by a history proxy inside the program's application object and SDK
// thread. Times the first page of 20, each later page of 20 (wall time and UI-thread time), a search whose hit is
// among the loaded rows, one whose hit is the oldest message (with the longest UI-thread step meanwhile) and one
// without a hit, and the memory the rows take once all are loaded; each beside the SDK layer's own work for it.
// Then the conversation list of 200 conversations: its reloads, and a search typed keystroke by keystroke, each
// reload's UI-thread time beside the SDK layer's filter and the records made of its answer, and the release of
// the rows each replaced, which the list spreads over later turns: in all and its longest turn.
//
// Usage: kvbench-conversation [messages]   (bench/chat-conversation builds and runs it)
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <malloc.h>
#include <vector>

#include "../src/BenchCore.hpp"
#include "../src/CpuTime.hpp"
#include "app/App.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/ChatList.hpp"
#include "core/chat/message/EventLogList.hpp"
#include "core/chat/message/EventLogProxy.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

namespace {

constexpr double FirstPageBudget = 100, PageBudget = 16, NearHitBudget = 50, OldestHitBudget = 1000, StepBudget = 16;

double heapInUse() {
	const struct mallinfo2 info = mallinfo2();
	return double(info.uordblks + info.hblkhd);
}

double percentile(std::vector<double> values, double at) {
	if (values.empty()) return 0;
	std::sort(values.begin(), values.end());
	return values[std::min(values.size() - 1, size_t(double(values.size()) * at))];
}

double ms(const QElapsedTimer &timer) {
	return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the UI thread's events until done() holds; false after two minutes. The longest UI-thread step: the most
// CPU time the thread spent in one round of the event loop. The loop sleeps until an event comes, so waiting for
// the SDK thread costs no UI-thread time (processEvents with a time limit polls without sleeping); a slow timer
// wakes it for the time limit. Each round ends with the deferred deletions, as a turn of the application's loop
// does (processEvents outside of it leaves those posted meanwhile).
template <class Done>
bool runUntil(Done done, double *longestStep = nullptr) {
	QElapsedTimer timer;
	timer.start();
	QTimer waker;
	waker.start(100);
	while (!done()) {
		if (timer.elapsed() > 120000) return false;
		const double start = threadMs();
		QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		if (longestStep) *longestStep = std::max(*longestStep, threadMs() - start);
	}
	return true;
}

struct Search {
	double wallMs = 0;
	double longestStepMs = 0;
	int row = -2;
};

Search search(EventLogProxy &proxy, const QString &text) {
	QSignalSpy answer(&proxy, &EventLogProxy::indexWithFilterFound);
	proxy.setFilterText(text);
	QElapsedTimer timer;
	timer.start();
	const double start = threadMs();
	proxy.findIndexCorrespondingToFilter(0, false, true);
	double longest = threadMs() - start;
	if (!runUntil([&answer] { return answer.count() > 0; }, &longest)) return {};
	return {ms(timer), longest, answer.at(0).at(0).toInt()};
}

// The first page of a new proxy over the conversation, in ms from the conversation set to the page shown.
double firstPage(EventLogProxy &proxy, const QSharedPointer<ChatCore> &chat) {
	QSignalSpy updated(&proxy, &EventLogProxy::modelUpdated);
	proxy.setInitialDisplayItems(20);
	proxy.setDisplayItemsStep(20);
	ChatGui gui(chat);
	QElapsedTimer timer;
	timer.start();
	proxy.setChatGui(&gui);
	if (!runUntil([&updated] { return updated.count() > 0; })) return -1;
	return ms(timer);
}

constexpr double ReloadBudget = 16;
constexpr int ListSize = 200, Reloads = 20;
constexpr const char *SearchText = "contact-17";

struct ListFigures {
	int rows = 0, lastRows = 0;
	std::vector<double> reloadUi, reloadWall, keyUi, keyWall, releaseUi, releaseStep, wholeUi;
	int reloadReplaced = 0, keyReplaced = 0; // rows let go of, in all
	double sdkFilterMs = 0, sdkRecordsMs = 0, sdkSearchMs = 0;
};

struct Reload {
	double wallMs = -1, uiMs = -1; // from the request to the new rows in
	double releaseMs = -1, releaseStepMs = -1; // letting go of the replaced rows, in all and its longest turn
	int replaced = 0; // the rows it left out
};

// One reload of the list: wall time and UI-thread time from the request to its end, then the UI-thread time of
// the release of the rows it replaced, in all and its longest turn of the event loop: the records, then in a few
// more turns what they held, which goes by deferred deletions of its own.
Reload timedReload(ChatList &list, const std::function<void()> &ask) {
	std::vector<QPointer<ChatCore>> replaced;
	for (int row = 0; row < list.getCount(); ++row)
		replaced.emplace_back(list.getAt<ChatCore>(row).get());
	Reload r;
	QElapsedTimer timer;
	timer.start();
	const double uiStart = threadMs();
	ask();
	if (!runUntil([&list] { return !list.isUpdating(); })) return r;
	r.uiMs = threadMs() - uiStart;
	r.wallMs = ms(timer);
	// Only the rows the reload left out are let go of; those it kept stay.
	for (int row = 0; row < list.getCount(); ++row) {
		auto *kept = list.getAt<ChatCore>(row).get();
		replaced.erase(std::remove(replaced.begin(), replaced.end(), kept), replaced.end());
	}
	r.replaced = int(replaced.size());
	const double releaseStart = threadMs();
	double longest = 0;
	const bool gone = runUntil(
	    [&replaced] { return std::all_of(replaced.begin(), replaced.end(), [](const auto &p) { return p.isNull(); }); },
	    &longest);
	for (int turn = 0; turn < 4; ++turn) {
		const double start = threadMs();
		QCoreApplication::processEvents();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		longest = std::max(longest, threadMs() - start);
	}
	if (!gone) return r;
	r.releaseMs = threadMs() - releaseStart;
	r.releaseStepMs = longest;
	return r;
}

ListFigures conversationList(QObject *sdk) {
	ListFigures figures;
	// What the history part let go of goes first: its deletions bounce between the threads for a few turns and
	// would be counted in the first reload.
	for (int turn = 0; turn < 20; ++turn) {
		invokeBlocking(sdk, [] { return true; });
		QCoreApplication::processEvents();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	}
	// The one conversation above, and more, each with a message.
	invokeBlocking(sdk, [] {
		auto core = CoreModel::instance()->getCore();
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->enableGroup(false);
		params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::Basic);
		for (int i = 1; i < ListSize; ++i) {
			auto address = kestrova::Address::parse("sip:contact-" + std::to_string(i) + "@example.org");
			if (auto room = core->createChatRoom(params, {address})) kestrova::sim::receiveChatMessage(room, "hello");
		}
		core->iterate();
		return true;
	});
	QCoreApplication::processEvents();
	auto list = ChatList::create();
	runUntil([&list] { return list->getCount() >= ListSize && !list->isUpdating(); });
	figures.rows = list->getCount();
	const auto released = [&figures](const Reload &r) {
		figures.releaseUi.push_back(r.releaseMs);
		figures.releaseStep.push_back(r.releaseStepMs);
		figures.wholeUi.push_back(r.uiMs + r.releaseMs);
	};
	for (int i = 0; i < Reloads; ++i) {
		const Reload r = timedReload(*list, [&list] { emit list->lUpdate(); });
		figures.reloadWall.push_back(r.wallMs);
		figures.reloadUi.push_back(r.uiMs);
		figures.reloadReplaced += r.replaced;
		released(r);
	}
	const QString text = QString::fromLatin1(SearchText);
	for (int typed = 1; typed <= text.size(); ++typed) {
		const Reload r = timedReload(*list, [&list, filter = text.left(typed)] { emit list->filterChanged(filter); });
		figures.keyWall.push_back(r.wallMs);
		figures.keyUi.push_back(r.uiMs);
		figures.keyReplaced += r.replaced;
		released(r);
	}
	figures.lastRows = list->getCount();
	// The SDK layer's own work: the account's filter, and the records made of its answer.
	auto sdkOnly = invokeBlocking(sdk, [text] {
		auto account = CoreModel::instance()->getCore()->getDefaultAccount();
		QElapsedTimer timer;
		timer.start();
		const auto rooms = account->filterChatRooms("");
		const double filter = ms(timer);
		timer.restart();
		QList<QSharedPointer<ChatCore>> records;
		for (const auto &room : rooms)
			records << ChatCore::create(room);
		const double made = ms(timer);
		timer.restart();
		for (int typed = 1; typed <= text.size(); ++typed)
			(void)account->filterChatRooms(text.left(typed).toStdString());
		return std::make_tuple(filter, made, ms(timer), records);
	});
	figures.sdkFilterMs = std::get<0>(sdkOnly);
	figures.sdkRecordsMs = std::get<0>(sdkOnly) + std::get<1>(sdkOnly);
	figures.sdkSearchMs = std::get<2>(sdkOnly);
	std::get<3>(sdkOnly).clear();
	list.reset();
	QCoreApplication::processEvents();
	return figures;
}

} // namespace

int main(int argc, char **argv) {
	const int count = argc > 1 ? std::max(100, atoi(argv[1])) : 10000;
	QTemporaryDir home;
	auto *app = startBenchApp(home, "kvbench-conversation", argv[0]);
	QObject *sdk = App::getSdkThread()->getContextObject();

	// The conversation: the oldest message and one near the newest have words of their own.
	struct Made {
		QSharedPointer<ChatCore> chat;
		double writeMs;
		int events;
	};
	const Made made = invokeBlocking(sdk, [count] {
		CoreModel::instance()->start();
		SettingsModel::create();
		auto core = CoreModel::instance()->getCore();
		auto params = core->createAccountParams();
		params->setIdentityAddress(kestrova::Address::parse("sip:me@example.org"));
		params->enableRegister(false);
		auto account = core->createAccount(params);
		core->addAccount(account);
		core->setDefaultAccount(account);
		auto roomParams = core->createConferenceParams(nullptr);
		roomParams->enableChat(true);
		roomParams->enableGroup(false);
		roomParams->getChatParams()->setBackend(kestrova::ChatRoom::Backend::Basic);
		auto room = core->createChatRoom(roomParams, {kestrova::Address::parse("sip:friend@example.org")});
		kestrova::sim::PastConversation past;
		past.messages = count;
		past.fileEvery = 25;
		past.noticeEvery = 100;
		past.callEvery = 250;
		past.unread = 3;
		const int near = count - 10;
		past.text = [near](int i) {
			if (i == 0) return std::string("where it all began, the aardvark");
			if (i == near) return std::string("the pangolin is near");
			return "message " + std::to_string(i) + ", a few words as people write them";
		};
		QElapsedTimer timer;
		timer.start();
		kestrova::sim::writePastConversation(room, past);
		const double writeMs = ms(timer);
		core->iterate();
		return Made{ChatCore::create(room), writeMs, room->getHistoryEventsSize()};
	});
	QCoreApplication::processEvents();
	const auto model = made.chat->getModel();

	// The SDK layer's own work, for each figure below.
	struct Baseline {
		double page, nearSearch, oldestSearch, noHit;
	};
	const Baseline sdkOnly = invokeBlocking(sdk, [model] {
		const auto timed = [](const auto &work) {
			QElapsedTimer timer;
			timer.start();
			work();
			return ms(timer);
		};
		Baseline b{};
		b.page = timed([&] { (void)model->getHistoryRangeEvents(0, 20); });
		b.nearSearch = timed([&] { (void)model->searchChatMessageByText("pangolin", nullptr, kestrova::SearchDirection::Up); });
		b.oldestSearch = timed([&] { (void)model->searchChatMessageByText("aardvark", nullptr, kestrova::SearchDirection::Up); });
		b.noHit = timed([&] { (void)model->searchChatMessageByText("okapi", nullptr, kestrova::SearchDirection::Up); });
		return b;
	});

	// One view: its first page, the two searches that need no loading, then every page down to the oldest.
	const double heapBefore = heapInUse();
	auto *proxy = new EventLogProxy();
	const double firstMs = firstPage(*proxy, made.chat);
	const Search nearHit = search(*proxy, QStringLiteral("pangolin"));
	const Search noHit = search(*proxy, QStringLiteral("okapi"));
	std::vector<double> pageWall, pageUi;
	QSignalSpy inserted(proxy, &QAbstractItemModel::rowsInserted);
	// Every message and notice has a row; calls have none.
	const int allRows = count + count / 100;
	int rows = proxy->getCount();
	while (rows < allRows) {
		const int before = int(inserted.count());
		QElapsedTimer timer;
		timer.start();
		const double uiStart = threadMs();
		proxy->displayMore();
		if (!runUntil([&] { return inserted.count() > before; })) break;
		pageWall.push_back(ms(timer));
		pageUi.push_back(threadMs() - uiStart);
		rows = proxy->getCount();
	}
	const double heapAfter = heapInUse();

	// Another view, fresh: a search that reaches the oldest message loads it all.
	auto *second = new EventLogProxy();
	const double secondFirstMs = firstPage(*second, made.chat);
	const Search oldestHit = search(*second, QStringLiteral("aardvark"));
	const int secondRows = second->getCount();

	std::printf("conversation of %d messages (%d history events), written in %.0f ms\n", count, made.events,
	            made.writeMs);
	std::printf("first page of 20: %.1f ms; again in a second view: %.1f ms (SDK range alone: %.2f ms) - budget %.0f "
	            "ms\n",
	            firstMs, secondFirstMs, sdkOnly.page, FirstPageBudget);
	std::printf("later pages of 20 (%zu, to %d rows): UI-thread time median %.2f ms, 99th %.2f ms, worst %.2f ms; "
	            "wall median %.2f ms, worst %.2f ms - budget %.0f ms of UI-thread time\n",
	            pageUi.size(), rows, percentile(pageUi, 0.5), percentile(pageUi, 0.99), percentile(pageUi, 1),
	            percentile(pageWall, 0.5), percentile(pageWall, 1), PageBudget);
	std::printf("hit among the loaded rows (row %d): %.1f ms (SDK search alone: %.2f ms) - budget %.0f ms\n",
	            nearHit.row, nearHit.wallMs, sdkOnly.nearSearch, NearHitBudget);
	std::printf("hit at the oldest message (row %d of %d): %.1f ms, longest UI-thread step %.1f ms (SDK search "
	            "alone: %.2f ms) - budget %.0f ms, steps %.0f ms\n",
	            oldestHit.row, secondRows, oldestHit.wallMs, oldestHit.longestStepMs, sdkOnly.oldestSearch,
	            OldestHitBudget, StepBudget);
	std::printf("search without a hit (answer %d): %.1f ms (SDK searches alone: 3 x %.2f ms)\n", noHit.row,
	            noHit.wallMs, sdkOnly.noHit);
	std::printf("memory of %d loaded rows: heap %.1f MiB (%.0f bytes per row)\n", rows,
	            (heapAfter - heapBefore) / 1048576.0, (heapAfter - heapBefore) / std::max(1, rows));
	const bool within = firstMs <= FirstPageBudget && percentile(pageUi, 1) <= PageBudget &&
	                    nearHit.wallMs <= NearHitBudget && oldestHit.wallMs <= OldestHitBudget &&
	                    oldestHit.longestStepMs <= StepBudget;
	delete second;
	delete proxy;

	// The conversation list: 200 conversations of the account, reloaded, then searched keystroke by keystroke.
	const ListFigures listFigures = conversationList(sdk);
	std::printf("conversation list of %d: reload (%d times) UI-thread time median %.2f ms, worst %.2f ms; wall median "
	            "%.2f ms (SDK filter alone: %.2f ms, with the records: %.2f ms) - budget %.0f ms of UI-thread time\n",
	            listFigures.rows, int(listFigures.reloadUi.size()), percentile(listFigures.reloadUi, 0.5),
	            percentile(listFigures.reloadUi, 1), percentile(listFigures.reloadWall, 0.5), listFigures.sdkFilterMs,
	            listFigures.sdkRecordsMs, ReloadBudget);
	std::printf("search \"%s\" keystroke by keystroke: UI-thread time per keystroke median %.2f ms, worst %.2f ms; "
	            "wall worst %.2f ms; %d rows at the end (SDK filters alone: %.2f ms in all) - budget %.0f ms\n",
	            SearchText, percentile(listFigures.keyUi, 0.5), percentile(listFigures.keyUi, 1),
	            percentile(listFigures.keyWall, 1), listFigures.lastRows, listFigures.sdkSearchMs, ReloadBudget);
	std::printf("release of the replaced rows after each of them (%d): UI-thread time median %.2f ms, worst %.2f ms, "
	            "longest turn %.2f ms - budget %.0f ms a turn; reload and release together median %.2f ms, worst "
	            "%.2f ms (rows let go of: %d by the reloads, %d by the keystrokes)\n",
	            int(listFigures.releaseUi.size()), percentile(listFigures.releaseUi, 0.5),
	            percentile(listFigures.releaseUi, 1), percentile(listFigures.releaseStep, 1), StepBudget,
	            percentile(listFigures.wholeUi, 0.5), percentile(listFigures.wholeUi, 1), listFigures.reloadReplaced,
	            listFigures.keyReplaced);
	const bool released = std::all_of(listFigures.releaseUi.begin(), listFigures.releaseUi.end(),
	                                  [](double v) { return v >= 0; });
	const bool listWithin = percentile(listFigures.reloadUi, 1) <= ReloadBudget &&
	                        percentile(listFigures.keyUi, 1) <= ReloadBudget && released &&
	                        percentile(listFigures.releaseStep, 1) <= StepBudget;
	std::printf("budgets: %s\n", within && listWithin ? "all met" : "NOT all met");
	invokeBlocking(sdk, [] { return true; });
	QCoreApplication::processEvents();
	app->clean();
	delete app;
	return within && listWithin ? 0 : 1;
}
