// The screen-sharing source lists: built only when asked, one reset per rebuild, screens in index order, and a
// window list whose titles never reach the log.
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/screen/ScreenList.hpp"
#include "core/screen/ScreenProxy.hpp"

class ScreenProxyTest : public QObject {
	Q_OBJECT
private slots:
	void emptyUntilAsked() {
		ScreenProxy proxy;
		QCOMPARE(proxy.getMode(), ScreenList::WINDOWS);
		QCOMPARE(proxy.rowCount(), 0);
		kvtest::MessageCapture capture;
		proxy.update(); // offscreen: no window to share
		QCOMPARE(proxy.rowCount(), 0);
		QCOMPARE(capture.countContaining(QtDebugMsg, QStringLiteral("[ScreenList]: 0 windows to share")), 1);
	}

	void screensInIndexOrder() {
		ScreenProxy proxy;
		QSignalSpy proxyMode(&proxy, &ScreenProxy::modeChanged);
		QSignalSpy count(&proxy, &LimitProxy::countChanged);
		proxy.setProperty("mode", ScreenList::SCREENS);
		QCOMPARE(proxyMode.count(), 1);
		const auto screens = QGuiApplication::screens();
		QVERIFY(!screens.isEmpty());
		QCOMPARE(proxy.rowCount(), int(screens.size()));
		QCOMPARE(proxy.getCount(), int(screens.size()));
		QVERIFY(count.count() >= 1);
		for (int row = 0; row < screens.size(); ++row) {
			const QVariantMap map = proxy.getAt(row).toMap();
			QCOMPARE(map.keys(), QStringList({"name", "screenIndex"}));
			QCOMPARE(map.value("screenIndex").metaType(), QMetaType::fromType<qint64>());
			QCOMPARE(map.value("screenIndex").toInt(), row);
			QCOMPARE(map.value("name").toString(), screens.at(row)->name());
		}
		// The same mode again: no rebuild, no signal.
		auto list = qobject_cast<ScreenList *>(qobject_cast<QSortFilterProxyModel *>(proxy.sourceModel())->sourceModel());
		QVERIFY(list);
		QSignalSpy listMode(list, &ScreenList::modeChanged);
		QSignalSpy resets(list, &QAbstractItemModel::modelReset);
		proxy.setMode(ScreenList::SCREENS);
		QCOMPARE(listMode.count(), 0);
		QCOMPARE(resets.count(), 0);
		proxy.update();
		proxy.update();
		QCOMPARE(resets.count(), 2);
		QCOMPARE(proxy.rowCount(), int(screens.size()));
	}

	// Role 0 is the whole row; any other role, or a row out of range, nothing.
	void rowsAndRoles() {
		ScreenList list;
		list.setMode(ScreenList::SCREENS);
		QCOMPARE(list.roleNames().value(Qt::DisplayRole), QByteArray("$modelData"));
		QCOMPARE(list.data(list.index(0, 0)).toMap().value("screenIndex").toInt(), 0);
		QVERIFY(!list.data(list.index(0, 0), Qt::UserRole).isValid());
		QVERIFY(!list.data(list.index(99, 0)).isValid());
		QVERIFY(list.getAt(99).isEmpty());
	}

	// The windows keep the desktop's order: none compares below another.
	void windowsKeepTheirOrder() {
		ScreenList list;
		list.resetData({{{"name", "b"}, {"windowId", qulonglong(9)}}, {{"name", "a"}, {"windowId", qulonglong(3)}}});
		ScreenProxy::SortFilterList sorted(&list);
		QCOMPARE(sorted.index(0, 0).data().toMap().value("name").toString(), QStringLiteral("b"));
		QCOMPARE(sorted.index(1, 0).data().toMap().value("name").toString(), QStringLiteral("a"));
	}
};

KV_TEST(ScreenProxyTest)
#include "tst_ScreenProxy.moc"
