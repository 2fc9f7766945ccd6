// Loading and filtering the call history: N logs (default 10,000) in the SDK layer's database, loaded by a
// history proxy inside the program's application object and SDK thread, then filtered as a user types a name.
// Reports the load time (from the proxy's creation to its last row) with the SDK query alone as its baseline, the
// filter time per keystroke with a filter that builds its expression for every row as the baseline, and the
// memory the loaded rows take.
//
// Usage: kvbench-history [--view] [logs]   (bench/call-history builds and runs it; --view: CallHistoryViewBench.cpp)
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <malloc.h>
#include <vector>

#include "app/App.hpp"
#include "core/call-history/CallHistoryCore.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call-history/CallHistoryProxy.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "../src/BenchCore.hpp"

namespace {

long residentKiB() {
	QFile status(QStringLiteral("/proc/self/status"));
	if (!status.open(QIODevice::ReadOnly)) return -1;
	for (const QByteArray &line : status.readAll().split('\n'))
		if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
	return -1;
}

// Bytes the allocator has handed out and not yet taken back, every thread's arena included.
double heapInUse() {
	const struct mallinfo2 info = mallinfo2();
	return double(info.uordblks + info.hblkhd);
}

double median(std::vector<double> values) {
	std::sort(values.begin(), values.end());
	return values.empty() ? 0 : values[values.size() / 2];
}

// The filter as first written: the expression built anew for every row tested.
class PerRowFilter : public SortFilterProxy {
public:
	explicit PerRowFilter(QAbstractItemModel *list) : SortFilterProxy(list) {
	}

protected:
	bool filterAcceptsRow(int row, const QModelIndex &) const override {
		if (filterShowsAll()) return true;
		QRegularExpression search(QRegularExpression::escape(mFilterText),
		                          QRegularExpression::CaseInsensitiveOption |
		                              QRegularExpression::UseUnicodePropertiesOption);
		auto entry = getItemAtSource<CallHistoryList, CallHistoryCore>(row);
		return entry && (search.match(entry->getDisplayName()).hasMatch() ||
		                 search.match(entry->getRemoteAddress()).hasMatch());
	}
};

// A user types the word letter by letter, then erases it letter by letter: every keystroke timed.
template <class Set>
void typeAndErase(Set set, const QString &word, std::vector<double> &times) {
	auto timed = [&](const QString &text) {
		QElapsedTimer timer;
		timer.start();
		set(text);
		times.push_back(double(timer.nsecsElapsed()) / 1e6);
	};
	for (int length = 1; length <= word.size(); ++length)
		timed(word.left(length));
	for (int length = word.size() - 1; length >= 0; --length)
		timed(word.left(length));
}

} // namespace

int runViewBench(char *program, int logs); // CallHistoryViewBench.cpp

// SDK thread: the default account "sip:me@example.org" with `logs` calls of the past, about a thousand parties, as a
// long-used account has.
std::shared_ptr<kestrova::Account> addBenchHistory(int logs, bool registers) {
	auto core = CoreModel::instance()->getCore();
	auto params = core->createAccountParams();
	params->setIdentityAddress(kestrova::Address::parse("sip:me@example.org"));
	if (!registers) params->enableRegister(false);
	auto account = core->createAccount(params);
	core->addAccount(account);
	core->setDefaultAccount(account);
	for (int i = 0; i < logs; ++i) {
		kestrova::sim::CallLogSpec log;
		log.remote = "sip:party" + std::to_string(i % 997) + "@example.org";
		log.dir = i % 3 ? kestrova::Call::Dir::Outgoing : kestrova::Call::Dir::Incoming;
		log.status = i % 7 ? kestrova::Call::Status::Success : kestrova::Call::Status::Missed;
		log.startDate = 1700000000 + i * 60;
		log.duration = i % 600;
		kestrova::sim::addCallLog(core, log);
	}
	core->iterate();
	return account;
}

int main(int argc, char **argv) {
	// [--view] [logs]
	const bool view = argc > 1 && QByteArray(argv[1]) == "--view";
	const int first = view ? 2 : 1;
	const int logs = argc > first ? std::max(1, atoi(argv[first])) : 10000;
	if (view) return runViewBench(argv[0], logs);
	QTemporaryDir home;
	auto *app = startBenchApp(home, "kvbench-history", argv[0]);
	QObject *sdk = App::getSdkThread()->getContextObject();

	const double queryMs = invokeBlocking(sdk, [logs] {
		CoreModel::instance()->start();
		SettingsModel::create();
		auto account = addBenchHistory(logs, true);
		QElapsedTimer timer;
		timer.start();
		const auto found = account->getCallLogs();
		return found.size() == size_t(logs) ? double(timer.nsecsElapsed()) / 1e6 : -1.0;
	});
	QCoreApplication::processEvents();

	const long before = residentKiB();
	const double heapBefore = heapInUse();
	QElapsedTimer timer;
	timer.start();
	auto *proxy = new CallHistoryProxy();
	while (proxy->getCount() < logs && timer.elapsed() < 120000)
		QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
	const double loadMs = double(timer.nsecsElapsed()) / 1e6;
	const long after = residentKiB();
	const double heapAfter = heapInUse();
	if (proxy->getCount() != logs) {
		std::fprintf(stderr, "loaded %d rows of %d\n", proxy->getCount(), logs);
		return 1;
	}

	// Rounds of ours and of the baseline in turn, so that neither has the warmer caches throughout.
	const QString word = QStringLiteral("party99");
	auto *baseline = new PerRowFilter(App::instance()->getCallHistoryList().get());
	std::vector<double> ours, perRow;
	int shown = -1;
	for (int round = 0; round < 3; ++round) {
		typeAndErase(
		    [proxy, &shown, &word](const QString &text) {
			    proxy->setFilterText(text);
			    const int count = proxy->getCount();
			    if (text == word) shown = count;
		    },
		    word, ours);
		// The count read after each keystroke, as a view does: a proxy nobody reads filters nothing.
		typeAndErase(
		    [baseline](const QString &text) {
			    baseline->setFilterText(text);
			    (void)baseline->rowCount();
		    },
		    word, perRow);
	}

	std::printf("call history of %d logs\n", logs);
	std::printf("load: %.1f ms (SDK query alone: %.1f ms)\n", loadMs, queryMs);
	std::printf("memory of the loaded rows: heap %.1f MiB (%.0f bytes per entry), resident %.1f MiB\n",
	            (heapAfter - heapBefore) / 1048576.0, (heapAfter - heapBefore) / logs, double(after - before) / 1024.0);
	std::printf("filter per keystroke, typing and erasing \"%s\" 3 times (%d rows at the full word), %zu keystrokes: "
	            "median %.2f ms, worst %.2f ms\n",
	            qPrintable(word), shown, ours.size(), median(ours), *std::max_element(ours.begin(), ours.end()));
	std::printf("baseline, expression built per row: median %.2f ms, worst %.2f ms\n", median(perRow),
	            *std::max_element(perRow.begin(), perRow.end()));
	const bool within = *std::max_element(ours.begin(), ours.end()) <= 16;
	std::printf("budget: one 16 ms frame per keystroke: %s\n", within ? "within" : "OVER");
	delete baseline;
	delete proxy;
	app->clean();
	delete app;
	return within ? 0 : 1;
}
