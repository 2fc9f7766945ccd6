// The Expose events of a window's map, dropped until its first frame: Qt already exposes the whole window for
// the MapNotify, and each expose would be a frame of its own.
#include <QTest>
#include <QQuickWindow>
#include <xcb/xcb.h>

#include "TestRegistry.hpp"
#include "tool/ui/MapExposures.hpp"

namespace {

constexpr quint32 Window = 0x40000c;
constexpr quint32 Other = 0x60000a;

// An X event as the xcb platform hands it to the filters: "m 5" MapNotify, "u 5" UnmapNotify, "e 5" Expose (of
// the window, server sequence 5), "o 5" an Expose of another window, "f" the window's first frame swapped.
struct Step {
	char kind;
	quint16 sequence;
};

bool pass(MapExposures &filter, Step step) {
	xcb_generic_event_t event{};
	event.sequence = step.sequence;
	switch (step.kind) {
	case 'm': {
		auto map = reinterpret_cast<xcb_map_notify_event_t *>(&event);
		map->response_type = XCB_MAP_NOTIFY;
		map->event = map->window = Window;
		break;
	}
	case 'u': {
		auto unmap = reinterpret_cast<xcb_unmap_notify_event_t *>(&event);
		unmap->response_type = XCB_UNMAP_NOTIFY;
		unmap->event = unmap->window = Window;
		break;
	}
	case 'e':
	case 'o': {
		auto expose = reinterpret_cast<xcb_expose_event_t *>(&event);
		// As a server sends it (the top bit set for an event another client sent: still the same event).
		expose->response_type = step.sequence % 2 ? XCB_EXPOSE : (XCB_EXPOSE | 0x80);
		expose->window = step.kind == 'e' ? Window : Other;
		expose->width = 1280;
		expose->height = 800;
		break;
	}
	}
	qintptr result = 0;
	return !filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

} // namespace

class MapExposuresTest : public QObject {
	Q_OBJECT

private slots:
	void dropsTheMapsOwnExposes_data() {
		QTest::addColumn<QString>("steps");
		// One letter for each event that passes, "-" for each dropped, in order.
		QTest::addColumn<QString>("passed");
		QTest::newRow("the map's expose") << "m390 e390" << "m-";
		QTest::newRow("several rectangles") << "m390 e390 e390 e390" << "m---";
		QTest::newRow("a later expose") << "m390 e390 e402" << "m-e";
		QTest::newRow("before any map") << "e12 m390" << "em";
		QTest::newRow("another window") << "m390 o390" << "mo";
		QTest::newRow("after the first frame") << "m390 f e390" << "mfe";
		QTest::newRow("unmapped before its frame") << "m390 u391 e390" << "mue";
		QTest::newRow("mapped again") << "m390 u391 m395 e395 e396" << "mum-e";
	}
	void dropsTheMapsOwnExposes() {
		QFETCH(QString, steps);
		QFETCH(QString, passed);
		MapExposures filter(Window);
		QString seen;
		for (const QString &word : steps.split(QLatin1Char(' '))) {
			const char kind = word.at(0).toLatin1();
			if (kind == 'f') {
				filter.firstFrameSwapped();
				seen += QLatin1Char('f');
				continue;
			}
			seen += pass(filter, {kind, quint16(word.mid(1).toUInt())}) ? QLatin1Char(kind) : QLatin1Char('-');
		}
		QCOMPARE(seen, passed);
	}

	// Other kinds of native events (another platform's) pass untouched.
	void otherEventTypesPass() {
		MapExposures filter(Window);
		xcb_generic_event_t expose{};
		expose.response_type = XCB_EXPOSE;
		qintptr result = 0;
		QVERIFY(!filter.nativeEventFilter(QByteArrayLiteral("windows_generic_MSG"), &expose, &result));
		QVERIFY(!filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), nullptr, &result));
	}

	// Nothing to watch without X: the tests' own platform is offscreen.
	void noWatchOffscreen() {
		QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
		QQuickWindow window;
		QCOMPARE(MapExposures::watch(&window), nullptr);
		QCOMPARE(MapExposures::watch(nullptr), nullptr);
	}
};

KV_TEST(MapExposuresTest)
#include "tst_MapExposures.moc"
