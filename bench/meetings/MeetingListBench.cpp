// The Meetings tab's list over 500 meetings of the default account, inside the program's application object and
// SDK thread, a proxy on it as the view has:
// - reload: from the request to the last row shown, against the SDK's query alone in the same rounds;
// - the longest stretch the UI thread spent in one turn of its event loop while a reload ran (an upper bound of its
//   longest event), against the same rows added to a list one by one (an insert each). Budget: one 16 ms frame;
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
#include <vector>

#include "app/App.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "core/conference/ConferenceInfoProxy.hpp"
#include "core/proxy/ListProxy.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "../src/BenchHome.hpp"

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

// Turns of the UI thread's event loop until done(), each timed; the longest one.
template <class Done>
double runLoopUntil(Done done) {
	double longest = 0;
	QElapsedTimer limit;
	limit.start();
	while (!done() && limit.elapsed() < 120000) {
		QElapsedTimer turn;
		turn.start();
		QCoreApplication::processEvents(QEventLoop::AllEvents);
		longest = std::max(longest, msOf(turn));
	}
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
	useBenchHome(home, "kvbench-meetings");
	if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
	int appArgc = 1;
	char *appArgv[] = {argv[0], nullptr};
	auto *app = new App(appArgc, appArgv);
	CoreModel::create(QString(), App::getSdkThread());
	QObject *sdk = App::getSdkThread()->getContextObject();
	invokeBlocking(sdk, [meetings] {
		CoreModel::instance()->start();
		SettingsModel::create();
		addBenchMeetings(meetings);
	});

	auto *proxy = new ConferenceInfoProxy();
	proxy->setInitialDisplayItems(20);
	auto list = App::instance()->getConferenceInfoList();
	runLoopUntil([&list] { return !list->isUpdating() && list->getCount() > 0; });
	// The first load's reports settle before the rounds.
	for (int i = 0; i < 5; ++i) {
		invokeBlocking(sdk, [] { CoreModel::instance()->getCore()->iterate(); });
		runLoopUntil([&list] { return !list->isUpdating(); });
	}
	if (list->getCount() != meetings + 1) {
		std::fprintf(stderr, "loaded %d rows of %d\n", list->getCount(), meetings + 1);
		return 1;
	}

	std::vector<double> reloads, queries, longest, oneByOne;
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
		longest.push_back(runLoopUntil([&list] { return !list->isUpdating(); }));
		reloads.push_back(msOf(timer));

		// The same rows, inserted one at a time under a proxy of the same kind.
		ListProxy plain;
		ConferenceInfoProxy::SortFilterList sorted(&plain, Qt::AscendingOrder);
		const auto rows = list->getSharedList<QObject>();
		QElapsedTimer inserts;
		inserts.start();
		for (const auto &row : rows)
			plain.add(row);
		oneByOne.push_back(msOf(inserts));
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
		runLoopUntil([&list] { return !list->isUpdating(); });
	}

	std::printf("meeting list of %d meetings, %d rounds\n", meetings, rounds);
	std::printf("reload: median %.1f ms, worst %.1f ms (SDK query alone: median %.2f ms)\n", median(reloads),
	            worst(reloads), median(queries));
	std::printf("longest UI-thread turn during a reload: median %.2f ms, worst %.2f ms (the same rows inserted one by "
	            "one: median %.2f ms)\n",
	            median(longest), worst(longest), median(oneByOne));
	std::printf("reloads for a burst of 20 registration changes: %d\n", resets);
	std::printf("budgets: 16 ms for any UI-thread event, at most 2 reloads for the burst\n");
	delete proxy;
	list.reset();
	app->clean();
	delete app;
	return 0;
}
