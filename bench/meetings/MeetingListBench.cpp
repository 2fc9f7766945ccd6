// The Meetings tab's list over 500 meetings of the default account, inside the program's application object and
// SDK thread, a proxy on it as the view has:
// - reload: from the request to the last row shown, against the SDK's query alone in the same rounds;
// - the longest UI-thread event while a reload ran, and the longest turn of its loop (every event posted meanwhile);
//   one sort of the rows, against an order that reads the records' start at each comparison. Budget: 16 ms an event;
// - the reloads that a burst of 20 registration changes of the account gives. Budget: at most 2.
//
// Usage: kvbench-meetings [meetings] [rounds]   (bench/meeting-list builds and runs it)
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <utility>
#include <vector>

#include "../src/BenchCore.hpp"
#include "app/App.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "core/conference/ConferenceInfoProxy.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

namespace {

double msOf(const QElapsedTimer &timer) {
	return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
	std::sort(values.begin(), values.end());
	return values.empty() ? 0 : values[values.size() / 2];
}

double worst(const std::vector<double> &values) {
	return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The UI thread's events, each timed from its delivery to the next one's (or to the end of the loop's turn): an
// application-wide filter sees every event of the thread as it is delivered.
class EventTimer : public QObject {
public:
	EventTimer() {
		mClock.start();
		QCoreApplication::instance()->installEventFilter(this);
	}
	void startTurn() {
		mLast = mClock.nsecsElapsed();
	}
	void endTurn() {
		note();
	}
	double takeLongest() {
		return std::exchange(mLongest, 0.0);
	}

protected:
	bool eventFilter(QObject *, QEvent *) override {
		note();
		return false;
	}

private:
	void note() {
		const qint64 now = mClock.nsecsElapsed();
		mLongest = std::max(mLongest, double(now - mLast) / 1e6);
		mLast = now;
	}
	QElapsedTimer mClock;
	qint64 mLast = 0;
	double mLongest = 0;
};

// The order as first written: each comparison reads both records' start, converting between zones each time.
class ReadEachTime : public ConferenceInfoProxy::SortFilterList {
public:
	using SortFilterList::SortFilterList;

protected:
	bool lessThan(const QModelIndex &left, const QModelIndex &right) const override {
		auto list = qobject_cast<ConferenceInfoList *>(sourceModel());
		auto first = list->getAt<ConferenceInfoCore>(left.row());
		auto second = list->getAt<ConferenceInfoCore>(right.row());
		if (first && second) return first->getDateTimeUtc() < second->getDateTimeUtc();
		return SortFilterList::lessThan(left, right);
	}
};

template <class Model>
double timedSort(Model &model) {
	QElapsedTimer timer;
	timer.start();
	model.invalidate();
	(void)model.rowCount();
	return msOf(timer);
}

struct Longest {
	double event = 0; // one event of the UI thread
	double turn = 0;  // one turn of its loop: every event posted meanwhile
};

// Turns of the UI thread's event loop until done() (one at least: what was posted before is taken in first), then
// `after` more: what the last ones posted, the replaced records' deletions among it.
template <class Done>
Longest runLoopUntil(EventTimer &events, Done done, int after = 0) {
	Longest longest;
	events.takeLongest();
	QElapsedTimer limit;
	limit.start();
	int extra = 0;
	for (bool first = true; (first || !done() || extra++ < after) && limit.elapsed() < 120000; first = false) {
		QElapsedTimer turn;
		turn.start();
		events.startTurn();
		QCoreApplication::processEvents(QEventLoop::AllEvents);
		events.endTurn();
		longest.turn = std::max(longest.turn, msOf(turn));
	}
	longest.event = events.takeLongest();
	return longest;
}

// SDK thread: the default account "sip:me@example.org", registered, with `count` meetings it organizes, one every
// few hours from a month ago on, each with three parties invited.
void addBenchMeetings(int count) {
	auto core = CoreModel::instance()->getCore();
	auto params = core->createAccountParams();
	params->setIdentityAddress(kestrova::Address::parse("sip:me@example.org"));
	auto account = core->createAccount(params);
	core->addAccount(account);
	core->setDefaultAccount(account);
	kestrova::sim::setRegistrationState(account, kestrova::RegistrationState::Ok);
	const time_t first = time_t(QDateTime::currentSecsSinceEpoch()) - 30 * 86400;
	for (int i = 0; i < count; ++i) {
		auto info = kestrova::sim::addConferenceInfo(core, "sip:meeting-" + std::to_string(i) + "@conf.example.org",
		                                             "Meeting " + std::to_string(i));
		info->setDateTime(first + time_t(i) * 5 * 3600);
		info->setDuration(30 + i % 4 * 15);
		info->setOrganizer(kestrova::Address::parse("sip:me@example.org"));
		std::list<std::shared_ptr<kestrova::ParticipantInfo>> invited;
		for (int p = 0; p < 3; ++p)
			invited.push_back(kestrova::Factory::get()->createParticipantInfo(
			    kestrova::Address::parse("sip:party" + std::to_string((i + p) % 97) + "@example.org")));
		info->setParticipantInfos(invited);
	}
	core->iterate();
}

} // namespace

int main(int argc, char **argv) {
	const int meetings = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
	const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
	QTemporaryDir home;
	auto *app = startBenchApp(home, "kvbench-meetings", argv[0]);
	QObject *sdk = App::getSdkThread()->getContextObject();
	invokeBlocking(sdk, [meetings] {
		CoreModel::instance()->start();
		SettingsModel::create();
		addBenchMeetings(meetings);
	});

	EventTimer events;
	auto *proxy = new ConferenceInfoProxy();
	proxy->setInitialDisplayItems(20);
	auto list = App::instance()->getConferenceInfoList();
	runLoopUntil(events, [&list] { return !list->isUpdating() && list->getCount() > 0; });
	// The first load's reports settle before the rounds.
	for (int i = 0; i < 5; ++i) {
		invokeBlocking(sdk, [] { CoreModel::instance()->getCore()->iterate(); });
		runLoopUntil(events, [&list] { return !list->isUpdating(); });
	}
	if (list->getCount() != meetings + 1) {
		std::fprintf(stderr, "loaded %d rows of %d\n", list->getCount(), meetings + 1);
		return 1;
	}

	std::vector<double> reloads, queries, longestEvent, longestTurn, sorts, readingSorts;
	for (int round = 0; round < rounds; ++round) {
		queries.push_back(invokeBlocking(sdk, [meetings] {
			QElapsedTimer timer;
			timer.start();
			const auto found = CoreModel::instance()->getCore()->getDefaultAccount()->getConferenceInformationList();
			return found.size() == size_t(meetings) ? msOf(timer) : -1.0;
		}));
		QElapsedTimer timer;
		timer.start();
		emit list->lUpdate();
		const Longest longest = runLoopUntil(
		    events, [&list] { return !list->isUpdating(); }, 20);
		reloads.push_back(msOf(timer));
		longestEvent.push_back(longest.event);
		longestTurn.push_back(longest.turn);

		// One full sort of the rows, against the order that reads the records' start at each comparison.
		ConferenceInfoProxy::SortFilterList ours(list.get(), Qt::AscendingOrder);
		ReadEachTime readEachTime(list.get(), Qt::AscendingOrder);
		sorts.push_back(timedSort(ours));
		readingSorts.push_back(timedSort(readEachTime));
	}

	int resets = 0;
	QObject::connect(list.get(), &ConferenceInfoList::modelAboutToBeReset, [&resets] { ++resets; });
	invokeBlocking(sdk, [] {
		auto account = CoreModel::instance()->getCore()->getDefaultAccount();
		for (int i = 0; i < 20; ++i)
			kestrova::sim::setRegistrationState(account, i % 2 ? kestrova::RegistrationState::Ok
			                                                   : kestrova::RegistrationState::Progress);
	});
	for (int i = 0; i < 5; ++i) {
		invokeBlocking(sdk, [] { CoreModel::instance()->getCore()->iterate(); });
		runLoopUntil(events, [&list] { return !list->isUpdating(); });
	}
	const int burstRows = list->getCount();

	std::printf("meeting list of %d meetings, %d rounds\n", meetings, rounds);
	std::printf("reload: median %.1f ms, worst %.1f ms (SDK query alone: median %.2f ms)\n", median(reloads),
	            worst(reloads), median(queries));
	std::printf("longest UI-thread event during a reload: median %.2f ms, worst %.2f ms\n", median(longestEvent),
	            worst(longestEvent));
	std::printf(
	    "one sort of the rows: median %.2f ms (reading the records' start at each comparison: median %.2f ms)\n",
	    median(sorts), median(readingSorts));
	std::printf("longest turn of the UI thread's loop (every event posted meanwhile, the replaced records' deletions "
	            "among them): median %.2f ms, worst %.2f ms\n",
	            median(longestTurn), worst(longestTurn));
	std::printf("reloads for a burst of 20 registration changes: %d (%d rows after it)\n", resets, burstRows);
	const bool within = worst(longestEvent) <= 16 && resets <= 2;
	std::printf("budgets: 16 ms for any UI-thread event, at most 2 reloads for the burst: %s\n",
	            within ? "within" : "OVER");
	delete proxy;
	list.reset();
	app->clean();
	delete app;
	return within ? 0 : 1;
}
