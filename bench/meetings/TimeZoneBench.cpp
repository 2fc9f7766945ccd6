// The meeting form's time-zone list: the build on the global thread pool and the one reset that brings its rows
// to the UI thread, where a proxy chain and a combo box (the picker) show them.
// - build: TimeZoneList::buildZones, the first in the process (cold caches, as the first meeting form meets it)
//   and warm rounds, against the database reads alone (every zone, its territory and offset) in the same rounds;
// - background: from the proxy's construction to its rows, and how long the construction held the UI thread;
// - reset: the UI thread's time in the hand-over, against the same rows added one by one. Budget: one 16 ms frame.
//
// Usage: kvbench-timezones [rounds]   (bench/time-zones builds and runs it)
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSortFilterProxyModel>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/time-zone/TimeZoneList.hpp"
#include "core/time-zone/TimeZoneModel.hpp"
#include "core/time-zone/TimeZoneProxy.hpp"

namespace {

double msSince(const QElapsedTimer &timer) {
	return double(timer.nsecsElapsed()) / 1e6;
}

volatile int gSink = 0;
QString gBuildLine;

// The list logs its build's time on the pool thread.
void keepBuildLine(QtMsgType, const QMessageLogContext &, const QString &message) {
	if (message.contains(QLatin1String("Sorting "))) gBuildLine = message;
}

double median(std::vector<double> values) {
	std::sort(values.begin(), values.end());
	return values.empty() ? 0 : values[values.size() / 2];
}

// What any list of the database must read: every zone, its territory and its standard offset now.
int readDatabase() {
	const QDateTime now = QDateTime::currentDateTimeUtc();
	int sum = 0;
	for (const QByteArray &id : QTimeZone::availableTimeZoneIds()) {
		QTimeZone zone(id);
		sum += int(zone.territory()) + zone.standardTimeOffset(now) % 7;
	}
	return sum;
}

TimeZoneList *listOf(TimeZoneProxy *proxy) {
	return qobject_cast<TimeZoneList *>(qobject_cast<QSortFilterProxyModel *>(proxy->sourceModel())->sourceModel());
}

// The picker as the meeting form has it: a combo box over the proxy.
std::unique_ptr<QObject> pickerOn(QQmlEngine &engine) {
	QQmlComponent component(&engine);
	component.setData("import QtQuick.Controls.Basic\nComboBox { textRole: \"$modelData\"; width: 300 }", QUrl());
	std::unique_ptr<QObject> combo(component.create());
	if (!combo) {
		std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
		std::exit(1);
	}
	return combo;
}

bool waitForRows(TimeZoneProxy *proxy) {
	QElapsedTimer timer;
	timer.start();
	while (proxy->getCount() == 0 && timer.elapsed() < 60000)
		QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
	return proxy->getCount() > 0;
}

} // namespace

int main(int argc, char **argv) {
	const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
	if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
	QGuiApplication app(argc, argv);
	QQmlEngine engine;
	qInstallMessageHandler(keepBuildLine);

	// The first build in the process, on the pool as the program runs it; the reset it brings, timed inside it.
	auto picker = pickerOn(engine);
	QElapsedTimer timer;
	timer.start();
	auto proxy = std::make_unique<TimeZoneProxy>();
	const double constructionMs = msSince(timer);
	picker->setProperty("model", QVariant::fromValue<QObject *>(proxy.get()));
	TimeZoneList *list = listOf(proxy.get());
	QElapsedTimer resetTimer;
	std::vector<double> resets;
	QObject::connect(list, &QAbstractItemModel::modelAboutToBeReset, [&resetTimer]() { resetTimer.start(); });
	// Connected last: runs after the proxies and the picker took the reset.
	QObject::connect(list, &QAbstractItemModel::modelReset, [list, &resetTimer, &resets]() {
		if (list->rowCount() > 0) resets.push_back(msSince(resetTimer));
	});
	if (!waitForRows(proxy.get())) {
		std::fprintf(stderr, "no rows\n");
		return 1;
	}
	const double backgroundMs = msSince(timer);
	const int rows = proxy->getCount();
	if (picker->property("count").toInt() != rows) {
		std::fprintf(stderr, "the picker shows %d rows of %d\n", picker->property("count").toInt(), rows);
		return 1;
	}
	const double firstResetMs = resets.front();

	// Warm rounds, ours and the database reads in turn.
	std::vector<double> builds, reads;
	for (int round = 0; round < rounds; ++round) {
		timer.start();
		gSink = gSink + int(TimeZoneList::buildZones().size());
		builds.push_back(msSince(timer));
		timer.start();
		gSink = gSink + readDatabase();
		reads.push_back(msSince(timer));
	}

	// The same rows again in one reset, and added one by one (what a build posting row by row would cost).
	const auto zones = TimeZoneList::buildZones();
	const QList<QSharedPointer<QObject>> objects(zones.begin(), zones.end());
	std::vector<double> oneByOne;
	for (int round = 0; round < rounds; ++round) {
		list->resetData(objects);
		list->clearData();
		timer.start();
		for (const auto &object : objects)
			list->add(object);
		oneByOne.push_back(msSince(timer));
	}
	const size_t warmResets = resets.size();

	std::printf("time-zone list of %d zones (%lld ids in the database), %d rounds\n", rows,
	            qlonglong(QTimeZone::availableTimeZoneIds().size()), rounds);
	std::printf("build on the pool, first in the process: %s\n",
	            qPrintable(gBuildLine.section(QLatin1String(": "), -1)));
	std::printf("build, warm: median %.2f ms (database reads alone: median %.2f ms)\n", median(builds), median(reads));
	std::printf("background: %.1f ms from the proxy to its rows; the construction held the UI thread %.3f ms\n",
	            backgroundMs, constructionMs);
	std::printf("UI thread's reset with the proxies and the picker: first %.2f ms, again median %.2f ms (%zu resets)\n",
	            firstResetMs, median(std::vector<double>(resets.begin() + 1, resets.begin() + long(warmResets))),
	            warmResets - 1);
	std::printf("baseline, the same rows added one by one: median %.2f ms\n", median(oneByOne));
	const double warmMs = median(std::vector<double>(resets.begin() + 1, resets.begin() + long(warmResets)));
	const bool within = firstResetMs <= 16 && warmMs <= 16;
	std::printf("budget: the reset within one 16 ms frame: %s\n", within ? "within" : "OVER");
	picker.reset();
	proxy.reset();
	qInstallMessageHandler(nullptr);
	return within ? 0 : 1;
}
