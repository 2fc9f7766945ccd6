// The reactions of a message, all of them or those of one emoji, for the tabs of the reactions panel.
#include <QSignalSpy>
#include <QTest>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/chat/message/EmojiProxy.hpp"

namespace {

// Plain thumbs-up with no modifier, the string that the filter tests must keep apart from its
// toned variant.
const QString Thumb = QStringLiteral("\U0001F44D");
const QString ThumbMedium = QStringLiteral("\U0001F44D\U0001F3FD");
const QString Heart = QStringLiteral("\u2764\uFE0F");

// Three senders with three distinct emoji strings, so each filter in byEmoji names its sender and
// a mixed-up order shows.
QList<Reaction> reactions() {
	return {{Thumb, "sip:a@x.org"}, {Heart, "sip:b@x.org"}, {ThumbMedium, "sip:c@x.org"}};
}

QStringList senders(const EmojiProxy &proxy) {
	QStringList out;
	for (const QVariant &row : proxy.getAll())
		out << row.value<Reaction>().address;
	return out;
}

} // namespace

class EmojiProxyTest : public QObject {
	Q_OBJECT

private slots:
	void byEmoji_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("shown");
		QTest::newRow("none: all, as given") << QString() << QStringList{"sip:a@x.org", "sip:b@x.org", "sip:c@x.org"};
		QTest::newRow("one emoji, not its skin tones") << Thumb << QStringList{"sip:a@x.org"};
		QTest::newRow("a skin tone alone") << ThumbMedium << QStringList{"sip:c@x.org"};
		QTest::newRow("another emoji") << Heart << QStringList{"sip:b@x.org"};
		// An emoji that nobody used gives no rows, not a fall back to the whole list.
		QTest::newRow("no match") << QStringLiteral("\U0001F600") << QStringList();
	}
	void byEmoji() {
		QFETCH(QString, filter);
		QFETCH(QStringList, shown);
		EmojiProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setReactions(reactions());
		proxy.setFilter(filter);
		QCOMPARE(senders(proxy), shown);
		QCOMPARE(proxy.getCount(), shown.size());
		QVERIFY(proxy.getReactions() == reactions());
		// A display limit of 1 must not shorten what getAll returns: with no filter, all three
		// senders are still expected.
		proxy.setMaxDisplayItems(1);
		QCOMPARE(senders(proxy), shown);
	}

	void rowsCarryTheWholeReaction() {
		EmojiProxy proxy;
		proxy.setReactions(reactions());
		const QVariant row = proxy.getAt(1);
		QVERIFY(row.value<Reaction>() == reactions().at(1));
		// value<Reaction>() could also succeed through a conversion, so the stored type is checked
		// as well.
		QCOMPARE(row.metaType(), QMetaType::fromType<Reaction>());
	}

	void notifications() {
		EmojiProxy proxy;
		QSignalSpy reactionsChanged(&proxy, &EmojiProxy::reactionsChanged);
		QSignalSpy filterChanged(&proxy, &EmojiProxy::filterChanged);
		proxy.setReactions(reactions());
		proxy.setReactions(reactions());
		// Setting equal reactions again still notifies, hence 2, whereas setting an equal filter
		// stays silent, hence 1 below.
		QCOMPARE(reactionsChanged.count(), 2);
		proxy.setFilter(Heart);
		proxy.setFilter(Heart);
		QCOMPARE(filterChanged.count(), 1);
		QCOMPARE(proxy.getCount(), 1);
		// A new filter works over the rows held: the list is not touched.
		proxy.setFilter(Thumb);
		QCOMPARE(reactionsChanged.count(), 2);
		QCOMPARE(proxy.getCount(), 1);
	}

	void inheritedFiltersDoNothing() {
		EmojiProxy proxy;
		proxy.setReactions(reactions());
		QSignalSpy typeChanged(&proxy, &LimitProxy::filterTypeChanged);
		QSignalSpy textChanged(&proxy, &LimitProxy::filterTextChanged);
		// Set by name, as QML would. The true result shows that the property exists and accepts
		// the type; the reads below show that nothing was kept.
		QVERIFY(proxy.setProperty("filterType", 2));
		QVERIFY(proxy.setProperty("filterText", Heart));
		QCOMPARE(proxy.property("filterType").toInt(), 0);
		QCOMPARE(proxy.property("filterText").toString(), QString());
		QCOMPARE(typeChanged.count() + textChanged.count(), 0);
		QCOMPARE(proxy.getCount(), 3);
	}
};

KV_TEST(EmojiProxyTest)
#include "tst_EmojiProxy.moc"
