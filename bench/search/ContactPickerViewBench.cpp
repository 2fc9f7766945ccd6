// The contact picker over a long address book (kvbench-contacts --view): the picker of the new-call form in a
// window 630 design pixels high over N stored contacts. Measured on the UI thread, each to the frame that shows
// it: the first page (from the result rows' arrival; the frame once all are in beside it), every paging step (the column scrolled to its bottom) down
// to row 2,000, and a keystroke's new first page (from the search text to the frame, the search included), with
// the memory the rows take per 1,000. Beside them, in the same run: a bare list over the same rows (one text
// per row) and the search alone (the proxy without view). Budgets: 16.7 ms per page or step, 100 ms per
// keystroke. With --scroll: the picker and the bare list scrolled from row 2,000 to the top at the same speed,
// their frame times side by side; budget: the picker's p95 and p99 within 1.15x the bare list's.
#include <QAbstractProxyModel>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

#include "app/App.hpp"
#include "core/search/MagicSearchList.hpp"
#include "core/search/MagicSearchProxy.hpp"
#include "core/friend/FriendCore.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "ViewModules.hpp"
#include "../qml/BenchApp.hpp"
#include "../qml/NextFrame.hpp"

void addBenchContacts(int count); // ContactSearchBench.cpp, SDK thread

namespace {

constexpr double PageBudgetMs = 16.7;
constexpr double KeystrokeBudgetMs = 100;
constexpr int DeepestRow = 2000;

// What the rows hold, not what waits to be collected: the script engine's garbage (rows' handles it owns) and the
// deletions a frame left for later go first, or the figure follows when they happened to run.
double heapInUse(QQmlEngine *engine) {
	engine->collectGarbage();
	QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	const struct mallinfo2 info = mallinfo2();
	return double(info.uordblks + info.hblkhd);
}

double median(std::vector<double> values) {
	std::sort(values.begin(), values.end());
	return values.empty() ? 0 : values[values.size() / 2];
}

double ms(const QElapsedTimer &timer) {
	return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the event loop until the condition holds or the ceiling passes.
template <class Condition>
bool runUntil(Condition condition, int ceilingMs) {
	QElapsedTimer waiting;
	waiting.start();
	while (!condition() && waiting.elapsed() < ceilingMs)
		QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
	return condition();
}

struct Figures {
	double firstPageMs = -1;
	double allInMs = -1;
	bool firstPageKept = false;
	std::vector<double> stepsMs;
	int rowsAfterSteps = 0;
	double bytesPer1000Rows = 0;
	std::vector<double> keystrokesMs;
};

QObject *child(QObject *root, const char *name) {
	return root->findChild<QObject *>(QString::fromLatin1(name));
}

// One picker (or the bare list) made in the window; `sections` names its contacts section, or null for the bare
// list, whose root is the list.
Figures measure(QQmlEngine *engine, QQuickWindow *window, const QByteArray &source, bool picker, int contacts) {
	Figures figures;
	QQmlComponent component(engine);
	component.setData(source, QUrl(QStringLiteral("qrc:/bench/ContactPicker.qml")));
	if (!component.isReady()) {
		std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
		return figures;
	}
	auto *root = qobject_cast<QQuickItem *>(component.create());
	if (!root) return figures;
	// Gone on every way out: a view left past its engine runs its bindings as the engine goes, and crashes.
	std::unique_ptr<QQuickItem> ownRoot(root);
	root->setParentItem(window->contentItem());
	auto *search = qobject_cast<MagicSearchProxy *>(root->property("mainModel").value<QObject *>());
	QObject *list = picker ? child(root, "contactsList") : root;
	auto *rows = list ? qobject_cast<MagicSearchProxy *>(list->property("model").value<QObject *>()) : nullptr;
	if (!search || !rows) return figures;

	// The first page: from the result rows' arrival (the reset that brings the list its first rows; the one
	// that empties it as the search starts is not it) to the frame that shows them. The rows come sorted, in
	// parts, the first part first: that frame's rows are those shown once all are in, which is checked. The
	// frame once all are in and the search is over (its busy indicator gone) is printed beside.
	QElapsedTimer page;
	bool arrived = false;
	auto *results = search->getList().get();
	auto started = QObject::connect(results, &QAbstractItemModel::modelAboutToBeReset, [&] {
		if (!arrived) page.start();
	});
	auto brought = QObject::connect(results, &QAbstractItemModel::modelReset, [&] {
		if (results->rowCount() > 0) arrived = true;
	});
	bool processed = false;
	auto done = QObject::connect(search, &MagicSearchProxy::resultsProcessed, [&] { processed = true; });
	// Read from the rows themselves: a row handed out for a view (a FriendGui) would start following its contact.
	const auto shownNames = [rows, results] {
		QStringList names;
		auto *inner = qobject_cast<QAbstractProxyModel *>(rows->sourceModel());
		for (int row = 0; inner && row < rows->getCount(); ++row) {
			const QModelIndex source = inner->mapToSource(rows->mapToSource(rows->index(row, 0)));
			const FriendCore *contact = results->contactAt(source.row());
			names << (contact ? contact->getFullName() : QString());
		}
		return names;
	};
	// The first frame synchronised with the rows in is the one that shows them (the scene graph takes the
	// items' state as it synchronises; the UI thread waits meanwhile under a threaded render loop).
	std::atomic<bool> rowsIn = false, shows = false, shown = false;
	QStringList firstShown;
	auto sync = QObject::connect(
	    window, &QQuickWindow::beforeSynchronizing, window,
	    [&] {
		    if (rowsIn && !shows) shows = true;
	    },
	    Qt::DirectConnection);
	auto swap = QObject::connect(
	    window, &QQuickWindow::frameSwapped, window,
	    [&] {
		    if (!shows || shown) return;
		    figures.firstPageMs = ms(page);
		    shown = true;
	    },
	    Qt::DirectConnection);
	// As the rows come to the section (inside the list's reset, or after it).
	const auto rowsCame = [&] {
		if (rowsIn || !arrived || rows->getCount() == 0) return;
		firstShown = shownNames();
		rowsIn = true;
	};
	auto counted = QObject::connect(rows, &LimitProxy::countChanged, rowsCame);
	auto broughtToRows = QObject::connect(results, &QAbstractItemModel::modelReset, rowsCame);
	if (!runUntil([&] { return shown.load(); }, 120000)) {
		std::fprintf(stderr, "no results\n");
		return figures;
	}
	QObject::disconnect(sync);
	QObject::disconnect(swap);
	QObject::disconnect(counted);
	QObject::disconnect(broughtToRows);
	if (!runUntil([&] { return processed; }, 120000)) {
		std::fprintf(stderr, "results not processed\n");
		return figures;
	}
	if (!nextFrame(window)) return figures;
	figures.allInMs = ms(page);
	figures.firstPageKept = shownNames().mid(0, firstShown.size()) == firstShown;
	QObject::disconnect(started);
	QObject::disconnect(brought);

	// Paging: the column scrolled to its bottom, a step at a time, down to the deepest row.
	auto *scroller = picker ? root : list;
	const double heapBefore = heapInUse(engine);
	const int firstRows = rows->getCount();
	while (rows->getCount() < std::min(DeepestRow, contacts)) {
		const int before = rows->getCount();
		QElapsedTimer step;
		step.start();
		const double height = scroller->property("height").toDouble();
		scroller->setProperty("contentY", 0);
		scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - height);
		if (!picker) QMetaObject::invokeMethod(rows, "displayMore");
		QMetaObject::invokeMethod(list, "forceLayout");
		if (!nextFrame(window)) return figures;
		figures.stepsMs.push_back(ms(step));
		if (rows->getCount() == before) {
			std::fprintf(stderr, "paging stopped at %d rows\n", before);
			return figures;
		}
	}
	figures.rowsAfterSteps = rows->getCount();
	figures.bytesPer1000Rows = (heapInUse(engine) - heapBefore) / (figures.rowsAfterSteps - firstRows) * 1000;

	// Keystrokes: the text to the frame that shows its new first page.
	for (const char *text : {"a", "an", "ann", "anna"}) {
		processed = false;
		QElapsedTimer keystroke;
		keystroke.start();
		root->setProperty(picker ? "searchBarText" : "searchText", QString::fromLatin1(text));
		if (!runUntil([&] { return processed; }, 120000)) return figures;
		if (!nextFrame(window)) return figures;
		figures.keystrokesMs.push_back(ms(keystroke));
		// The replaced rows are let go of a few per turn: not this keystroke's work.
		runUntil([] { return false; }, 500);
	}
	QObject::disconnect(done);
	ownRoot.reset();
	nextFrame(window);
	runUntil([] { return false; }, 1000);
	return figures;
}

// One list made in the window over the contacts, paged down to the deepest row, then scrolled from its bottom to
// its top by the same distance each frame: the times between the frames.
std::vector<double> scrollFrames(QQmlEngine *engine, QQuickWindow *window, const QByteArray &source, bool picker,
                                 int contacts, double step) {
	std::vector<double> frames;
	QQmlComponent component(engine);
	component.setData(source, QUrl(QStringLiteral("qrc:/bench/ContactPicker.qml")));
	if (!component.isReady()) {
		std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
		return frames;
	}
	auto *root = qobject_cast<QQuickItem *>(component.create());
	if (!root) return frames;
	// Gone on every way out: a view left past its engine runs its bindings as the engine goes, and crashes.
	std::unique_ptr<QQuickItem> ownRoot(root);
	root->setParentItem(window->contentItem());
	auto *search = qobject_cast<MagicSearchProxy *>(root->property("mainModel").value<QObject *>());
	QObject *list = picker ? child(root, "contactsList") : root;
	auto *rows = list ? qobject_cast<MagicSearchProxy *>(list->property("model").value<QObject *>()) : nullptr;
	if (!search || !rows) return frames;
	bool processed = false;
	QObject::connect(search, &MagicSearchProxy::resultsProcessed, root, [&] { processed = true; });
	if (!runUntil([&] { return processed && rows->getCount() > 0; }, 120000)) {
		std::fprintf(stderr, "no results\n");
		return frames;
	}
	auto *scroller = picker ? root : list;
	const auto bottom = [scroller] {
		return scroller->property("contentHeight").toDouble() - scroller->property("height").toDouble() +
		       scroller->property("originY").toDouble();
	};
	while (rows->getCount() < std::min(DeepestRow, contacts)) {
		const int before = rows->getCount();
		// Away from the end and back, as in the paging steps: the picker pages as it comes to its end.
		scroller->setProperty("contentY", 0);
		scroller->setProperty("contentY", bottom());
		if (!picker) QMetaObject::invokeMethod(rows, "displayMore");
		QMetaObject::invokeMethod(list, "forceLayout");
		if (!nextFrame(window)) return frames;
		if (rows->getCount() == before) {
			std::fprintf(stderr, "paging stopped at %d rows\n", before);
			return frames;
		}
	}
	scroller->setProperty("contentY", bottom());
	nextFrame(window);
	runUntil([] { return false; }, 500);

	// A frame moves the column up by the step, until its top.
	QElapsedTimer clock;
	clock.start();
	double last = -1;
	bool top = false;
	auto swapped = QObject::connect(
	    window, &QQuickWindow::frameSwapped, root,
	    [&] {
		    const double now = ms(clock);
		    if (last >= 0) frames.push_back(now - last);
		    last = now;
		    const double origin = scroller->property("originY").toDouble();
		    const double y = scroller->property("contentY").toDouble();
		    if (y <= origin) {
			    top = true;
			    return;
		    }
		    scroller->setProperty("contentY", std::max(origin, y - step));
		    window->update();
	    },
	    Qt::QueuedConnection);
	window->update();
	if (!runUntil([&] { return top; }, 1800000)) frames.clear();
	QObject::disconnect(swapped);
	ownRoot.reset();
	nextFrame(window);
	runUntil([] { return false; }, 1000);
	return frames;
}

double percentile(std::vector<double> values, double p) {
	if (values.empty()) return 0;
	std::sort(values.begin(), values.end());
	return values[std::min(values.size() - 1, std::size_t(double(values.size()) * p))];
}

// The search alone, no view: the text to its results installed.
std::vector<double> searchAlone(QQmlEngine *engine) {
	std::vector<double> times;
	QQmlComponent component(engine);
	component.setData("import QtQuick\nimport Kestrova\nMagicSearchProxy { searchText: \"*\"; sourceFlags: "
	                  "KestrovaEnums.MagicSearchSource.All; aggregationFlag: "
	                  "KestrovaEnums.MagicSearchAggregation.Friend }",
	                  QUrl(QStringLiteral("qrc:/bench/Search.qml")));
	auto *search = qobject_cast<MagicSearchProxy *>(component.create());
	if (!search) return times;
	bool ready = false, processed = false;
	QObject::connect(search, &MagicSearchProxy::initialized, [&] { ready = true; });
	QObject::connect(search, &MagicSearchProxy::resultsProcessed, [&] { processed = true; });
	if (!runUntil([&] { return ready; }, 30000)) return times;
	for (const char *text : {"a", "an", "ann", "anna"}) {
		processed = false;
		QElapsedTimer keystroke;
		keystroke.start();
		search->setSearchText(QString::fromLatin1(text));
		if (!runUntil([&] { return processed; }, 120000)) return times;
		times.push_back(ms(keystroke));
		runUntil([] { return false; }, 500);
	}
	delete search;
	return times;
}

void printKeystrokes(const char *what, const std::vector<double> &times) {
	std::printf("%s:", what);
	for (double t : times)
		std::printf(" %.1f", t);
	std::printf(" ms (\"a\", \"an\", \"ann\", \"anna\")\n");
}

} // namespace

namespace {

const QByteArray ViewHead = "import QtQuick\nimport Kestrova\nimport \"qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/"
                            "utils.js\" as Utils\n";

// The picker of the forms.
QByteArray pickerSource() {
	return ViewHead +
	       "AllContactListView { width: 404; height: Utils.getSizeWithScreenRatio(630); showContactMenu: false }";
}

// A bare list over the same rows: one text per row.
QByteArray bareSource() {
	return ViewHead + "ListView { id: list; width: 404; height: Utils.getSizeWithScreenRatio(630)\n"
	                  "property alias mainModel: search; property alias searchText: search.searchText\n"
	                  "MagicSearchProxy { id: search; searchText: \"*\"; aggregationFlag: "
	                  "KestrovaEnums.MagicSearchAggregation.Friend; onInitialized: forceUpdate() }\n"
	                  "model: MagicSearchProxy { parentProxy: search; filterType: MagicSearchProxy.FilteringTypes.App; "
	                  "initialDisplayItems: 20; displayItemsStep: 30 }\n"
	                  "delegate: Text { required property var model; height: Utils.getSizeWithScreenRatio(56); "
	                  "text: model[\"$modelData\"].core.fullName } }";
}

// The contacts stored, the engine ready for the views and the window on screen: both benches start so.
void prepareWindow(QQmlEngine &engine, QQuickWindow &window, int contacts) {
	invokeBlocking(App::getSdkThread()->getContextObject(), [contacts] {
		addBenchContacts(contacts);
		return 0;
	});
	BenchApp::prepare(engine);
	App::setViewContext(engine.rootContext());
	window.resize(500, 700);
	window.setColor(Qt::white);
	window.show();
	nextFrame(&window);
}

} // namespace

// The picker and the bare list scrolled from their row 2,000 to their top at the same speed (pixels a frame), in
// the same window: frame times p50, p95, p99. Budget: the picker's p95 and p99 within 1.15x the bare list's.
int runScrollBench(char *program, int contacts, double step) {
	constexpr double RatioBudget = 1.15;
	BenchApp bench(program, "kvbench-contacts-scroll");
	if (!bench.started()) return 2;
	QQmlEngine engine;
	QQuickWindow window;
	prepareWindow(engine, window, contacts);
	// The first of each makes the types and fills the caches; the second is measured.
	std::vector<double> mine, plain;
	for (int round = 0; round < 2; ++round) {
		mine = scrollFrames(&engine, &window, pickerSource(), true, contacts, step);
		plain = scrollFrames(&engine, &window, bareSource(), false, contacts, step);
		if (mine.empty() || plain.empty()) {
			std::fprintf(stderr, "a list did not scroll\n");
			return 1;
		}
	}
	const double p95 = percentile(mine, 0.95) / percentile(plain, 0.95);
	const double p99 = percentile(mine, 0.99) / percentile(plain, 0.99);
	const bool within = p95 <= RatioBudget && p99 <= RatioBudget;
	std::printf("contact picker scroll over %d contacts, from row %d to the top at %.0f px a frame, platform %s\n",
	            contacts, std::min(DeepestRow, contacts), step, qPrintable(QGuiApplication::platformName()));
	std::printf("  picker:     %zu frames; frame time p50 %.1f ms, p95 %.1f ms, p99 %.1f ms\n", mine.size(),
	            percentile(mine, 0.5), percentile(mine, 0.95), percentile(mine, 0.99));
	std::printf("  plain list: %zu frames; frame time p50 %.1f ms, p95 %.1f ms, p99 %.1f ms (baseline)\n",
	            plain.size(), percentile(plain, 0.5), percentile(plain, 0.95), percentile(plain, 0.99));
	std::printf("scroll budget: p95 and p99 within %.2fx the plain list's: p95 %.2fx, p99 %.2fx: %s\n", RatioBudget,
	            p95, p99, within ? "within" : "OVER");
	return within ? 0 : 1;
}

int runViewBench(char *program, int contacts) {
	BenchApp bench(program, "kvbench-contacts-view");
	if (!bench.started()) return 2;
	QQmlEngine engine;
	QQuickWindow window;
	prepareWindow(engine, window, contacts);

	const QByteArray ours = pickerSource();
	const QByteArray bare = bareSource();

	Figures mine, plain;
	for (int round = 0; round < 2; ++round) { // the first makes the types
		mine = measure(&engine, &window, ours, true, contacts);
		plain = measure(&engine, &window, bare, false, contacts);
		if (mine.firstPageMs < 0 || plain.firstPageMs < 0 || mine.keystrokesMs.size() != 4 ||
		    plain.keystrokesMs.size() != 4) {
			std::fprintf(stderr, "a list did not show\n");
			return 1;
		}
	}
	const std::vector<double> alone = searchAlone(&engine);

	const double worstStep = *std::max_element(mine.stepsMs.begin(), mine.stepsMs.end());
	const double worstKeystroke = *std::max_element(mine.keystrokesMs.begin(), mine.keystrokesMs.end());
	const bool within = mine.firstPageMs <= PageBudgetMs && mine.firstPageKept && worstStep <= PageBudgetMs &&
	                    worstKeystroke <= KeystrokeBudgetMs;
	std::printf("contact picker over %d contacts, platform %s\n", contacts,
	            qPrintable(QGuiApplication::platformName()));
	std::printf("first page, rows' arrival to its frame: %.2f ms (bare list with one text per row: %.2f ms)\n",
	            mine.firstPageMs, plain.firstPageMs);
	std::printf("  its rows as shown once all %d are in: %s; that frame, search over: %.2f ms (bare list: %.2f ms)\n",
	            contacts, mine.firstPageKept ? "the same" : "OTHERS", mine.allInMs, plain.allInMs);
	std::printf("%zu paging steps to %d rows: median %.2f ms, worst %.2f ms (bare list: median %.2f, worst %.2f)\n",
	            mine.stepsMs.size(), mine.rowsAfterSteps, median(mine.stepsMs), worstStep, median(plain.stepsMs),
	            *std::max_element(plain.stepsMs.begin(), plain.stepsMs.end()));
	// Whether a step costs its own rows or every row made before it.
	const auto ends = [](const std::vector<double> &steps, bool last) {
		const std::size_t n = std::min<std::size_t>(5, steps.size());
		return median(last ? std::vector<double>(steps.end() - n, steps.end())
		                   : std::vector<double>(steps.begin(), steps.begin() + n));
	};
	std::printf("  first five steps: median %.2f ms, last five: median %.2f ms (bare list: %.2f, %.2f)\n",
	            ends(mine.stepsMs, false), ends(mine.stepsMs, true), ends(plain.stepsMs, false),
	            ends(plain.stepsMs, true));
	std::printf("memory of the rows: %.0f KiB per 1,000 rows (bare list: %.0f KiB)\n", mine.bytesPer1000Rows / 1024,
	            plain.bytesPer1000Rows / 1024);
	printKeystrokes("keystroke to its new first page's frame", mine.keystrokesMs);
	printKeystrokes("  bare list", plain.keystrokesMs);
	printKeystrokes("  the search alone, no view", alone);
	std::printf("budgets: %.1f ms per page or step, %.0f ms per keystroke: %s\n", PageBudgetMs, KeystrokeBudgetMs,
	            within ? "within" : "OVER");
	return 0;
}
