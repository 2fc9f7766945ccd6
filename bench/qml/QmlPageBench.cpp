// Creation and frame time of QML pages: each page of bench/qml/pages is one item, made --count times in a grid of
// a window inside the program's application object (so that the style and its singletons are the real ones).
// Reports, per page, the median over --runs of: the time to create the items, per item; the heap they hold once
// drawn, per item; the first frame after creation; and the frame time of the page redrawn --frames times. The
// pages Empty, PlainRectangle, PlainIcon, ShaderIcon and Unshadowed are the baselines of the same run. Then the
// settings page, once on its Calls family (the baseline) and once on its Advanced parameters: its creation, its
// first frame, and the time until the advanced layout's three codec lists are filled from the SDK thread.
//
// Usage: kvbench-qml [--count N] [--runs R] [--frames F] [Page ... | SettingsPage]   (bench/qml-page builds and runs it)
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

#include "BenchApp.hpp"
#include "NextFrame.hpp"
#include "ViewModules.hpp"

namespace {

// Every page of the module, the baselines first.
QStringList allPages() {
	QStringList pages = {QStringLiteral("Empty"),      QStringLiteral("PlainRectangle"), QStringLiteral("PlainIcon"),
	                     QStringLiteral("ShaderIcon"), QStringLiteral("Unshadowed")};
	const QStringList files = QDir(QStringLiteral(":/qt/qml/KestrovaBench/pages")).entryList({QStringLiteral("*.qml")});
	for (const QString &file : files) {
		const QString page = file.chopped(4);
		if (!pages.contains(page)) pages << page;
	}
	return pages;
}

double median(std::vector<double> values) {
	if (values.empty()) return 0;
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

double percentile(std::vector<double> values, double share) {
	if (values.empty()) return 0;
	std::sort(values.begin(), values.end());
	return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

struct Figures {
	double createMs = 0;
	double firstFrameMs = 0;
	double frameMs = 0;
	double frameP95Ms = 0;
	// The heap the items hold once drawn (glibc's count of bytes in use), per item.
	double heapPerItemKb = 0;
};

class Bench {
public:
	Bench(QQmlEngine *engine, QQuickWindow *window, int count, int runs, int frames)
	    : mEngine(engine), mWindow(window), mCount(count), mRuns(runs), mFrames(frames) {
	}

	bool run(const QString &page, Figures *figures, QString *error) {
		QQmlComponent component(mEngine, QUrl(QStringLiteral("qrc:/qt/qml/KestrovaBench/pages/%1.qml").arg(page)));
		if (!component.isReady()) {
			*error = component.errorString();
			return false;
		}
		std::vector<double> creates, firsts, frames, heaps;
		// One run more than asked: the first one warms caches (fonts, glyphs, shaders) and is not counted.
		for (int run = 0; run <= mRuns; ++run) {
			std::vector<std::unique_ptr<QObject>> items;
			items.reserve(mCount);
			const size_t heapBefore = mallinfo2().uordblks;
			QElapsedTimer timer;
			timer.start();
			for (int i = 0; i < mCount; ++i) {
				QObject *object = component.beginCreate(mEngine->rootContext());
				if (!object) {
					*error = component.errorString();
					return false;
				}
				// A page may vary its items by their number (half of them with an icon, say).
				if (object->metaObject()->indexOfProperty("benchIndex") >= 0)
					object->setProperty("benchIndex", i);
				auto *item = qobject_cast<QQuickItem *>(object);
				if (item) {
					item->setParentItem(mWindow->contentItem());
					item->setPosition(QPointF((i % Columns) * CellWidth, (i / Columns) * CellHeight));
				}
				component.completeCreate();
				items.emplace_back(object);
			}
			const double created = timer.nsecsElapsed() / 1e6;
			timer.restart();
			if (!nextFrame(mWindow)) {
				*error = QStringLiteral("no frame");
				return false;
			}
			const double first = timer.nsecsElapsed() / 1e6;
			const double heap = (double(mallinfo2().uordblks) - double(heapBefore)) / 1024 / mCount;
			std::vector<double> runFrames;
			for (int f = 0; f < mFrames; ++f) {
				timer.restart();
				if (!nextFrame(mWindow)) {
					*error = QStringLiteral("no frame");
					return false;
				}
				runFrames.push_back(timer.nsecsElapsed() / 1e6);
			}
			items.clear();
			nextFrame(mWindow);
			if (run == 0) continue;
			creates.push_back(created);
			firsts.push_back(first);
			heaps.push_back(heap);
			frames.insert(frames.end(), runFrames.begin(), runFrames.end());
		}
		figures->createMs = median(creates);
		figures->firstFrameMs = median(firsts);
		figures->frameMs = median(frames);
		figures->frameP95Ms = percentile(frames, 0.95);
		figures->heapPerItemKb = median(heaps);
		return true;
	}

	static constexpr int Columns = 20;
	static constexpr int CellWidth = 80;
	static constexpr int CellHeight = 48;

private:
	QQmlEngine *mEngine;
	QQuickWindow *mWindow;
	int mCount, mRuns, mFrames;
};

// The settings page opened on one family, made and dropped --runs times.
struct SettingsFigures {
	double createMs = 0;
	double firstFrameMs = 0;
	double filledMs = -1; // until the codec lists have their rows; -1 for a family without them
};

int proxyCount(QObject *layout, const char *name) {
	auto *proxy = layout ? layout->property(name).value<QObject *>() : nullptr;
	return proxy ? proxy->property("count").toInt() : -1;
}

bool runSettingsPage(QQmlEngine *engine, QQuickWindow *window, int family, bool codecs, int runs,
                     SettingsFigures *figures, QString *error) {
	QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Form/Settings/SettingsPage.qml")));
	if (!component.isReady()) {
		*error = component.errorString();
		return false;
	}
	std::vector<double> creates, firsts, filled;
	for (int run = 0; run <= runs; ++run) {
		QElapsedTimer timer;
		timer.start();
		QObject *object = component.beginCreate(engine->rootContext());
		if (!object) {
			*error = component.errorString();
			return false;
		}
		std::unique_ptr<QObject> page(object);
		object->setProperty("defaultIndex", family);
		if (auto *item = qobject_cast<QQuickItem *>(object)) {
			item->setParentItem(window->contentItem());
			item->setSize(window->size());
		}
		component.completeCreate();
		const double created = timer.nsecsElapsed() / 1e6;
		QElapsedTimer frame;
		frame.start();
		if (!nextFrame(window)) {
			*error = QStringLiteral("no frame");
			return false;
		}
		const double first = frame.nsecsElapsed() / 1e6;
		double until = -1;
		if (codecs) {
			auto *layout = object->property("currentLayout").value<QObject *>();
			QElapsedTimer waiting;
			waiting.start();
			while (proxyCount(layout, "audioCodecs") <= 0 || proxyCount(layout, "videoCodecs") <= 0 ||
			       proxyCount(layout, "downloadableCodecs") <= 0) {
				if (waiting.elapsed() > 10000) {
					*error = QStringLiteral("the codec lists stayed empty");
					return false;
				}
				QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
			}
			until = timer.nsecsElapsed() / 1e6;
		}
		page.reset();
		nextFrame(window);
		if (run == 0) continue;
		creates.push_back(created);
		firsts.push_back(first);
		filled.push_back(until);
	}
	figures->createMs = median(creates);
	figures->firstFrameMs = median(firsts);
	figures->filledMs = median(filled);
	return true;
}

} // namespace

int main(int argc, char **argv) {
	QSurfaceFormat format = QSurfaceFormat::defaultFormat();
	format.setSwapInterval(0); // as the program: frames are not held to the screen's refresh
	QSurfaceFormat::setDefaultFormat(format);
	BenchApp app(argv[0], "kvbench-qml");
	if (!app.started()) return 2;

	QCommandLineParser parser;
	parser.addOption({QStringLiteral("count"), QStringLiteral("Items per page."), QStringLiteral("N"), QStringLiteral("200")});
	parser.addOption({QStringLiteral("runs"), QStringLiteral("Measured runs per page."), QStringLiteral("R"), QStringLiteral("15")});
	parser.addOption({QStringLiteral("frames"), QStringLiteral("Frames per run."), QStringLiteral("F"), QStringLiteral("30")});
	parser.addPositionalArgument(QStringLiteral("pages"), QStringLiteral("Pages to measure (default: all)."));
	QStringList arguments;
	for (int i = 0; i < argc; ++i)
		arguments << QString::fromLocal8Bit(argv[i]);
	parser.process(arguments);
	const int count = std::max(1, parser.value(QStringLiteral("count")).toInt());
	const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
	const int frames = std::max(1, parser.value(QStringLiteral("frames")).toInt());
	QStringList pages = parser.positionalArguments().isEmpty() ? allPages() : parser.positionalArguments();
	pages.removeAll(QStringLiteral("SettingsPage")); // measured on its own, below

	int result = 0;
	{
		QQmlEngine engine;
		BenchApp::prepare(engine);
		QQuickWindow window;
		const int rows = (count + Bench::Columns - 1) / Bench::Columns;
		window.resize(Bench::Columns * Bench::CellWidth, std::min(rows * Bench::CellHeight, 1000));
		window.setColor(Qt::white);
		window.show();
		nextFrame(&window);

		std::printf("%d items per page, median of %d runs, %d frames each; platform %s, scene graph %s\n", count, runs,
		            frames, qPrintable(QGuiApplication::platformName()),
		            window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software" : "OpenGL");
		std::printf("%-16s %12s %14s %12s %10s %10s %15s\n", "page", "create (ms)", "per item (us)", "first frame",
		            "frame (ms)", "p95 (ms)", "heap/item (KB)");
		Bench bench(&engine, &window, count, runs, frames);
		for (const QString &page : pages) {
			Figures figures;
			QString error;
			if (!bench.run(page, &figures, &error)) {
				std::fprintf(stderr, "%s: %s\n", qPrintable(page), qPrintable(error));
				result = 1;
				continue;
			}
			std::printf("%-16s %12.2f %14.1f %12.2f %10.3f %10.3f %15.1f\n", qPrintable(page), figures.createMs,
			            figures.createMs * 1000 / count, figures.firstFrameMs, figures.frameMs, figures.frameP95Ms,
			            figures.heapPerItemKb);
			std::fflush(stdout);
		}
		if (parser.positionalArguments().isEmpty() || parser.positionalArguments().contains(QStringLiteral("SettingsPage"))) {
			// The names the program's engine gives its views (applicationName, ...), as in the program.
			App::setViewContext(engine.rootContext());
			window.resize(1512, 982);
			nextFrame(&window);
			std::printf("\nsettings page (1512x982), median of %d runs\n", runs);
			std::printf("%-24s %12s %12s %18s\n", "family", "create (ms)", "first frame", "codecs filled (ms)");
			const struct {
				const char *name;
				int index;
				bool codecs;
			} families[] = {{"Calls (baseline)", 0, false}, {"Advanced parameters", 6, true}};
			for (const auto &family : families) {
				SettingsFigures figures;
				QString error;
				if (!runSettingsPage(&engine, &window, family.index, family.codecs, runs, &figures, &error)) {
					std::fprintf(stderr, "%s: %s\n", family.name, qPrintable(error));
					result = 1;
					continue;
				}
				if (family.codecs)
					std::printf("%-24s %12.2f %12.2f %18.2f\n", family.name, figures.createMs, figures.firstFrameMs,
					            figures.filledMs);
				else
					std::printf("%-24s %12.2f %12.2f %18s\n", family.name, figures.createMs, figures.firstFrameMs, "-");
				std::fflush(stdout);
			}
		}
	}
	return result;
}
