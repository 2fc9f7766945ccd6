// The contact search as a user types: N stored contacts (default 10,000) named from a generated list (fixed
// seed), a search proxy inside the program's application object and SDK thread, and the text "a", "an", "ann",
// "anna" typed one keystroke at a time. Reports per keystroke the time from the keystroke to the results installed
// (resultsProcessed) beside the SDK's own search of the same text (the baseline of the same run), and the longest
// the UI thread kept a 1 ms probe timer waiting meanwhile and in the half second after; then the same
// while a call ends with every contact listed, and the memory the listed rows take.
//
// Usage: kvbench-contacts [contacts]   (bench/contacts builds and runs it); kvbench-contacts --view [contacts]: the
// contact picker over them (ContactPickerViewBench.cpp); kvbench-contacts --scroll [contacts] [pixels per frame]:
// the picker scrolled beside a plain list (ContactPickerViewBench.cpp).
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <malloc.h>
#include <random>
#include <vector>

#include "app/App.hpp"
#include "core/search/MagicSearchList.hpp"
#include "core/search/MagicSearchProxy.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "../src/BenchCore.hpp"

namespace {

constexpr double KeystrokeBudgetMs = 100;
constexpr double FrameBudgetMs = 16;

double heapInUse() {
	const struct mallinfo2 info = mallinfo2();
	return double(info.uordblks + info.hblkhd);
}

// The longest time the UI thread kept a 1 ms probe timer waiting, in ms: what a frame would have waited for.
class TurnMeter {
public:
	TurnMeter() {
		mProbe.setTimerType(Qt::PreciseTimer);
		mProbe.setInterval(1);
		QObject::connect(&mProbe, &QTimer::timeout, [this] {
			mLongest = std::max(mLongest, double(mGap.nsecsElapsed()) / 1e6 - 1);
			mGap.start();
		});
	}
	void reset() {
		mLongest = 0;
		mGap.start();
		mProbe.start();
	}
	double longest() const {
		return std::max(0.0, mLongest);
	}

private:
	QTimer mProbe;
	QElapsedTimer mGap;
	double mLongest = 0;
};

// Runs the UI thread's event loop until the signal or the ceiling, sleeping when it has nothing to do.
template <class Sender, class Signal>
void runUntil(const Sender *sender, Signal signal, int ceilingMs) {
	QEventLoop loop;
	if (sender) QObject::connect(sender, signal, &loop, &QEventLoop::quit);
	QTimer::singleShot(ceilingMs, &loop, &QEventLoop::quit);
	loop.exec();
}

} // namespace

// SDK thread: the names of a long-used address book.
void addBenchContacts(int count) {
	static const char *given[] = {"Anna", "Annabel", "Hannah", "Joanna", "Diane",  "Susanne", "Marc",  "Louis",
	                              "Leon", "Nadia",   "Paul",   "Claire", "Jean",   "Ines",    "Oscar", "Rania",
	                              "Yann", "Zoe",     "Karim",  "Elena",  "Victor", "Sofia",   "Tomas", "Greta"};
	static const char *family[] = {"Martin",  "Bernard", "Dubois", "Moreau",  "Laurent",  "Simon",    "Michel",
	                               "Lefevre", "Leroy",   "Roux",   "David",   "Bertin",   "Morel",    "Fournier",
	                               "Girard",  "Bonnet",  "Dupont", "Lambert", "Fontaine", "Rousseau", "Vincent"};
	std::mt19937 random(89);
	auto core = CoreModel::instance()->getCore();
	auto list = ToolModel::getAppFriendList();
	for (int i = 0; i < count; ++i) {
		const std::string g = given[random() % std::size(given)], f = family[random() % std::size(family)];
		auto contact = core->createFriend();
		contact->createVcard(g + " " + f);
		contact->getVcard()->setGivenName(g);
		contact->getVcard()->setFamilyName(f);
		std::string user = g + "." + f + std::to_string(i);
		std::transform(user.begin(), user.end(), user.begin(), [](unsigned char c) { return char(std::tolower(c)); });
		contact->setAddress(kestrova::Address::parse("sip:" + user + "@example.org"));
		contact->addPhoneNumber("+3361" + std::to_string(1000000 + int(random() % 9000000)));
		list->addFriend(contact);
	}
}

int runViewBench(char *program, int contacts);                 // ContactPickerViewBench.cpp
int runScrollBench(char *program, int contacts, double step); // ContactPickerViewBench.cpp

int main(int argc, char **argv) {
	if (argc > 1 && QByteArray(argv[1]) == "--view") return runViewBench(argv[0], argc > 2 ? std::max(1, atoi(argv[2])) : 10000);
	if (argc > 1 && QByteArray(argv[1]) == "--scroll")
		return runScrollBench(argv[0], argc > 2 ? std::max(1, atoi(argv[2])) : 10000, argc > 3 ? std::max(1, atoi(argv[3])) : 40);
	const int contacts = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
	QTemporaryDir home;
	auto *app = startBenchApp(home, "kvbench-contacts", argv[0]);
	QObject *sdk = App::getSdkThread()->getContextObject();
	invokeBlocking(sdk, [contacts] {
		CoreModel::instance()->start();
		SettingsModel::create();
		auto core = CoreModel::instance()->getCore();
		auto params = core->createAccountParams();
		params->setIdentityAddress(kestrova::Address::parse("sip:me@example.org"));
		auto account = core->createAccount(params);
		core->addAccount(account);
		core->setDefaultAccount(account);
		addBenchContacts(contacts);
	});

	// The contacts page's search: the proxy that searches, and its contacts part.
	auto *search = new MagicSearchProxy();
	auto *shown = new MagicSearchProxy();
	shown->setFilterType(int(MagicSearchProxy::FilteringTypes::App));
	shown->setParentProxy(search);
	QSignalSpy ready(search, &MagicSearchProxy::initialized);
	if (!ready.wait(30000)) return 1;
	QSignalSpy done(search, &MagicSearchProxy::resultsProcessed);
	TurnMeter meter;

	std::printf("contact search over %d stored contacts\n", contacts);
	bool within = true;
	for (const QString &text :
	     {QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("ann"), QStringLiteral("anna")}) {
		// Baseline: the SDK's search of the same text alone, on the SDK thread.
		const auto [sdkMs, found] = invokeBlocking(sdk, [text] {
			auto searchObject = CoreModel::instance()->getCore()->createMagicSearch();
			struct Answer : kestrova::MagicSearchListener {
				bool heard = false;
				void onSearchResultsReceived(const std::shared_ptr<kestrova::MagicSearch> &) override {
					heard = true;
				}
			};
			auto answer = std::make_shared<Answer>();
			searchObject->addListener(answer);
			QElapsedTimer timer;
			timer.start();
			searchObject->getContactsListAsync(text.toStdString(), "", 5, kestrova::MagicSearch::Aggregation::Friend);
			while (!answer->heard)
				CoreModel::instance()->getCore()->iterate();
			const double ms = double(timer.nsecsElapsed()) / 1e6;
			searchObject->removeListener(answer);
			return std::make_pair(ms, searchObject->getLastSearch().size());
		});
		done.clear();
		QElapsedTimer timer;
		timer.start();
		meter.reset();
		QElapsedTimer keystroke;
		keystroke.start();
		search->setSearchText(text);
		double longest = double(keystroke.nsecsElapsed()) / 1e6;
		if (done.count() == 0) runUntil(search, &MagicSearchProxy::resultsProcessed, 120000);
		const double ms = double(timer.nsecsElapsed()) / 1e6;
		// What the view reads after the reset: its rows, sorted.
		QElapsedTimer read;
		read.start();
		const int rows = shown->getCount();
		longest = std::max(longest, double(read.nsecsElapsed()) / 1e6);
		// The rows replaced are let go of meanwhile.
		runUntil<QObject>(nullptr, &QObject::destroyed, 500);
		longest = std::max(longest, meter.longest());
		within = within && ms <= KeystrokeBudgetMs && longest <= FrameBudgetMs;
		std::printf("\"%s\": %5d rows, to resultsProcessed %8.1f ms (SDK search alone %6.1f ms, %zu results), "
		            "longest UI-thread turn %6.1f ms\n",
		            qPrintable(text), rows, ms, sdkMs, found, longest);
	}

	// Every contact listed, then a call ends. The rows of the last search are let go of first, a few per turn.
	runUntil<QObject>(nullptr, &QObject::destroyed, 2000);
	const double heapBefore = heapInUse();
	done.clear();
	search->setSearchText(QStringLiteral("*"));
	if (done.count() == 0) runUntil(search, &MagicSearchProxy::resultsProcessed, 120000);
	const int listed = shown->getCount();
	runUntil<QObject>(nullptr, &QObject::destroyed, 2000);
	const double heapAfter = heapInUse();
	auto call = invokeBlocking(sdk, [] {
		return kestrova::sim::receiveCall(CoreModel::instance()->getCore(), "sip:anna.martin0@example.org");
	});
	runUntil<QObject>(nullptr, &QObject::destroyed, 300);
	meter.reset();
	invokeBlocking(sdk, [call] {
		kestrova::sim::endCall(CoreModel::instance()->getCore(), call, kestrova::Call::Status::Success);
	});
	runUntil<QObject>(nullptr, &QObject::destroyed, 1000);
	const double callEndLongest = meter.longest();
	within = within && callEndLongest <= FrameBudgetMs;
	std::printf("all listed (%d rows): memory of the rows %.1f MiB (%.0f bytes per row)\n", listed,
	            (heapAfter - heapBefore) / 1048576.0, listed ? (heapAfter - heapBefore) / listed : 0.0);
	std::printf("a call ending with all listed: longest UI-thread turn %.1f ms in the second after\n", callEndLongest);
	std::printf("budgets: %.0f ms per keystroke, %.0f ms for any UI-thread turn: %s\n", KeystrokeBudgetMs,
	            FrameBudgetMs, within ? "within" : "OVER");
	delete shown;
	delete search;
	app->clean();
	delete app;
	return 0;
}
