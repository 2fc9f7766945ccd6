// The Calls tab's history list over a long history (kvbench-history --view): the list made in a window 560 design
// pixels high over N logs, from its creation to its first frame with its first page of rows, and one displayMore
// step (the next rows) to its frame; beside them, in the same run, a bare list over the same proxy with one text
// per row. Budget: one 16 ms frame each.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <vector>

#include "app/App.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "ViewModules.hpp"
#include "../qml/BenchApp.hpp"
#include "../qml/NextFrame.hpp"

namespace {

double median(std::vector<double> values) {
	std::sort(values.begin(), values.end());
	return values.empty() ? 0 : values[values.size() / 2];
}

struct Run {
	double createMs = -1, stepMs = -1;
	int rows = 0, rowsAfterStep = 0;
};

// One list made from `source` in the window, to its first frame, then one displayMore() to its frame.
Run measure(QQmlEngine *engine, QQuickWindow *window, const QByteArray &source) {
	Run run;
	QQmlComponent component(engine);
	component.setData(source, QUrl(QStringLiteral("qrc:/bench/HistoryList.qml")));
	if (!component.isReady()) {
		std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
		return run;
	}
	QElapsedTimer timer;
	timer.start();
	auto *list = qobject_cast<QQuickItem *>(component.create());
	if (!list) return run;
	list->setParentItem(window->contentItem());
	if (!nextFrame(window)) return run;
	run.createMs = double(timer.nsecsElapsed()) / 1e6;
	run.rows = list->property("count").toInt();
	QObject *model = list->property("model").value<QObject *>();
	timer.restart();
	QMetaObject::invokeMethod(model, "displayMore");
	// The new rows below the view are made as the view asks for them: its cache, then the frame.
	QMetaObject::invokeMethod(list, "forceLayout");
	if (!nextFrame(window)) return run;
	run.stepMs = double(timer.nsecsElapsed()) / 1e6;
	run.rowsAfterStep = list->property("count").toInt();
	delete list;
	nextFrame(window);
	return run;
}

} // namespace

std::shared_ptr<kestrova::Account> addBenchHistory(int logs, bool registers); // CallHistoryBench.cpp

int runViewBench(char *program, int logs) {
	BenchApp bench(program, "kvbench-history-view");
	if (!bench.started()) return 2;
	invokeBlocking(App::getSdkThread()->getContextObject(), [logs] {
		addBenchHistory(logs, false);
		return 0;
	});

	QQmlEngine engine;
	BenchApp::prepare(engine);
	App::setViewContext(engine.rootContext());
	QQuickWindow window;
	window.resize(400, 560);
	window.setColor(Qt::white);
	window.show();
	nextFrame(&window);

	// The shared history loaded once, before the lists: their creation is what is measured.
	QQmlComponent loader(&engine);
	loader.setData("import QtQuick\nimport Kestrova\nCallHistoryProxy {}", QUrl(QStringLiteral("qrc:/bench/Loader.qml")));
	QObject *proxy = loader.create();
	QElapsedTimer waiting;
	waiting.start();
	while ((!proxy || proxy->property("count").toInt() < logs) && waiting.elapsed() < 120000)
		QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
	if (!proxy || proxy->property("count").toInt() != logs) {
		std::fprintf(stderr, "the history did not load\n");
		return 1;
	}
	const QByteArray ours = "import QtQuick\nimport Kestrova\nimport \"qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/"
	                        "utils.js\" as Utils\nCallHistoryListView { width: 400; height: "
	                        "Utils.getSizeWithScreenRatio(560) }";
	const QByteArray bare = "import QtQuick\nimport Kestrova\nimport \"qrc:/qt/qml/Kestrova/view/Control/Tool/Helper/"
	                        "utils.js\" as Utils\nListView { width: 400; height: Utils.getSizeWithScreenRatio(560)\n"
	                        "model: CallHistoryProxy { initialDisplayItems: 20; displayItemsStep: 30 }\n"
	                        "delegate: Text { required property var modelData; height: "
	                        "Utils.getSizeWithScreenRatio(56); text: modelData.core.displayName } }";
	std::vector<double> oursCreate, oursStep, bareCreate, bareStep;
	Run last;
	for (int round = 0; round < 7; ++round) {
		const Run a = measure(&engine, &window, ours);
		const Run b = measure(&engine, &window, bare);
		if (a.createMs < 0 || b.createMs < 0 || a.stepMs < 0 || b.stepMs < 0) {
			std::fprintf(stderr, "a list did not show\n");
			return 1;
		}
		if (round == 0) continue; // the first made the types
		oursCreate.push_back(a.createMs);
		oursStep.push_back(a.stepMs);
		bareCreate.push_back(b.createMs);
		bareStep.push_back(b.stepMs);
		last = a;
	}
	std::printf("call history list of %d logs, %d rows then %d after one step; platform %s, median of %zu runs\n",
	            logs, last.rows, last.rowsAfterStep, qPrintable(QGuiApplication::platformName()), oursCreate.size());
	std::printf("first page, creation to first frame: %.2f ms (bare list with one text per row: %.2f ms)\n",
	            median(oursCreate), median(bareCreate));
	std::printf("one displayMore step to its frame: %.2f ms (bare list: %.2f ms)\n", median(oursStep),
	            median(bareStep));
	const bool within = median(oursCreate) <= 16 && median(oursStep) <= 16;
	std::printf("budget: one 16 ms frame each: %s\n", within ? "within" : "OVER");
	delete proxy;
	return within ? 0 : 1;
}
