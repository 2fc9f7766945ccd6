// CPU of one playing voice-message bar: a MediaProgressBar running in a window, its owner answering each refresh
// request as the chat view does, by asking the SDK thread for the position and setting it when the answer comes
// back. Measured as process CPU time over --seconds for: the bar idle (the baseline, the SDK thread's iterate
// included), the bar running at its default interval (5 ms) and at --interval ms.
//
// Usage: kvbench-mediabar [--seconds S] [--interval MS]   (bench/media-bar builds and runs it)
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <memory>

#include "BenchApp.hpp"
#include "tool/thread/Thread.hpp"
#include "ViewModules.hpp"

namespace {

double processCpuMs() {
	timespec ts{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
	return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

// The owner of the bar: each request goes to the SDK thread and the position comes back to the bar.
class Owner : public QObject {
	Q_OBJECT
public:
	explicit Owner(QQuickItem *bar) : mBar(bar) {
		mClock.start();
		connect(bar, SIGNAL(refreshPositionRequested()), this, SLOT(refresh()));
	}
public slots:
	void refresh() {
		++requests;
		QPointer<QQuickItem> bar(mBar);
		const qint64 now = mClock.elapsed();
		Thread::postToSdk([bar, now] {
			const int position = int(now % 60000);
			Thread::postToUi([bar, position] {
				if (bar) bar->setProperty("progressPosition", position);
			});
		});
	}

public:
	int requests = 0;

private:
	QQuickItem *mBar;
	QElapsedTimer mClock;
};

struct Figures {
	double cpuPercent = 0;
	double requestsPerSecond = 0;
};

Figures measure(QQuickItem *bar, Owner *owner, int interval, bool running, int seconds) {
	bar->setProperty("refreshInterval", interval);
	if (running) QMetaObject::invokeMethod(bar, "resume");
	QEventLoop settle;
	QTimer::singleShot(500, &settle, &QEventLoop::quit);
	settle.exec();
	owner->requests = 0;
	const double cpu = processCpuMs();
	QElapsedTimer wall;
	wall.start();
	QEventLoop loop;
	QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
	loop.exec();
	const double elapsed = double(wall.elapsed());
	Figures figures;
	figures.cpuPercent = 100 * (processCpuMs() - cpu) / elapsed;
	figures.requestsPerSecond = owner->requests * 1000 / elapsed;
	QMetaObject::invokeMethod(bar, "stop");
	return figures;
}

} // namespace

int main(int argc, char **argv) {
	BenchApp app(argv[0], "kvbench-mediabar");
	if (!app.started()) return 2;

	QCommandLineParser parser;
	parser.addOption({QStringLiteral("seconds"), QStringLiteral("Seconds per measure."), QStringLiteral("S"), QStringLiteral("10")});
	parser.addOption({QStringLiteral("interval"), QStringLiteral("A raised interval, ms."), QStringLiteral("MS"), QStringLiteral("50")});
	QStringList arguments;
	for (int i = 0; i < argc; ++i)
		arguments << QString::fromLocal8Bit(argv[i]);
	parser.process(arguments);
	const int seconds = std::max(1, parser.value(QStringLiteral("seconds")).toInt());
	const int raised = std::max(1, parser.value(QStringLiteral("interval")).toInt());

	int result = 0;
	{
		QQmlEngine engine;
		BenchApp::prepare(engine);
		QQuickWindow window;
		window.resize(400, 100);
		window.show();
		QQmlComponent component(&engine);
		component.setData("import QtQuick\nimport Kestrova\nMediaProgressBar { width: 269; height: 48; progressDuration: 60000 }",
		                  QUrl(QStringLiteral("qrc:/bench/MediaBar.qml")));
		auto *bar = qobject_cast<QQuickItem *>(component.create());
		if (!bar) {
			std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
			return 1;
		}
		bar->setParentItem(window.contentItem());
		Owner owner(bar);
		std::printf("one voice-message bar, %d s per measure; platform %s\n", seconds, qPrintable(QGuiApplication::platformName()));
		std::printf("%-28s %14s %16s\n", "bar", "CPU (% core)", "requests / s");
		const auto print = [](const char *label, const Figures &f) {
			std::printf("%-28s %14.2f %16.1f\n", label, f.cpuPercent, f.requestsPerSecond);
			std::fflush(stdout);
		};
		print("idle (baseline)", measure(bar, &owner, 5, false, seconds));
		print("playing, every 5 ms", measure(bar, &owner, 5, true, seconds));
		const QByteArray label = "playing, every " + QByteArray::number(raised) + " ms";
		print(label.constData(), measure(bar, &owner, raised, true, seconds));
		delete bar;
	}
	return result;
}

#include "MediaBarBench.moc"
