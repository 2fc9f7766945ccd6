// The LDAP servers the contacts settings list: read from the SDK core on the SDK thread, ordered by SIP domain,
// handed to the views as new handles over shared cores; removing them all, or the shown ones.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/ldap/LdapCore.hpp"
#include "core/ldap/LdapGui.hpp"
#include "core/ldap/LdapList.hpp"
#include "core/ldap/LdapProxy.hpp"
#include "model/core/CoreFixture.hpp"

using namespace kvtest;

namespace {

// Has to be called on the SDK thread; the tests call it inside onSdk(). The parameters are filled
// in before the directory is made from them.
void addLdapServer(const std::string &url, const std::string &sipDomain) {
	auto params = sdk()->createLdapParams();
	params->setServer(url);
	params->setSipDomain(sipDomain);
	sdk()->addRemoteContactDirectory(sdk()->createLdapRemoteContactDirectory(params));
}

// Counts by type, so the CardDAV book that threeDirectories() adds is left out and the result
// there is 2.
int ldapCount() {
	return onSdk([] {
		int n = 0;
		for (const auto &d : sdk()->getRemoteContactDirectories())
			n += d->getType() == kestrova::RemoteContactDirectory::Type::Ldap ? 1 : 0;
		return n;
	});
}

// The servers the proxy shows, in its order.
QStringList shown(const LdapProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.rowCount(); ++row) {
		// A row without a handle becomes "?", so it shows up in the compared list instead of
		// crashing the test.
		auto gui = proxy.getAt(row).value<LdapGui *>();
		out << (gui ? gui->getCore()->getServerUrl() : QStringLiteral("?"));
	}
	return out;
}

// The spy is set before updateView() so that the reset cannot be missed. The rebuild goes through
// the SDK thread, so false means that no reset reached the proxy within 10 seconds.
bool rebuilt(LdapProxy &proxy) {
	QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
	proxy.updateView();
	return reset.wait(10000);
}

} // namespace

class LdapListTest : public QObject {
	Q_OBJECT

	// Types 0, 1, 1: a CardDAV book, then the servers of SIP domains "a" and "B".
	void threeDirectories() {
		onSdk([] {
			kestrova::sim::addRemoteContactDirectory(sdk(), false, {});
			// Added in the opposite of the sorted order, so a list that is not sorted fails.
			addLdapServer("ldap://first", "a");
			addLdapServer("ldap://second", "B");
		});
	}

private slots:
	void initTestCase() {
		startCore();
	}
	void cleanup() {
		onSdk([] {
			for (const auto &d : sdk()->getRemoteContactDirectories())
				sdk()->removeRemoteContactDirectory(d);
		});
		// Work handed from one thread to the other can post more work back, so three rounds of
		// both threads and the deferred deletions let it run out before the next test.
		for (int i = 0; i < 3; ++i) {
			onSdk([] {});
			QCoreApplication::processEvents();
			QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		}
	}

	void listsTheLdapServersBySipDomain() {
		threeDirectories();
		LdapProxy proxy;
		// Each read of a row makes a new handle, so the tester is told to expect fresh objects. It
		// stays attached during the first load and the rebuild.
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 2, 10000);
		// Upper case first: "B" before "a".
		QCOMPARE(shown(proxy), (QStringList{"ldap://second", "ldap://first"}));
		QVERIFY(rebuilt(proxy));
		QCOMPARE(shown(proxy), (QStringList{"ldap://second", "ldap://first"}));
	}

	void equalDomainsKeepTheSdkOrder() {
		onSdk([] {
			// The URLs run backwards through the alphabet, so a sort that fell back to the URL for
			// equal domains would be noticed.
			addLdapServer("ldap://z", "");
			addLdapServer("ldap://y", "");
			addLdapServer("ldap://x", "");
		});
		LdapProxy proxy;
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 3, 10000);
		QCOMPARE(shown(proxy), (QStringList{"ldap://z", "ldap://y", "ldap://x"}));
	}

	void withoutServersTheListIsEmpty() {
		onSdk([] { kestrova::sim::addRemoteContactDirectory(sdk(), false, {}); });
		LdapProxy proxy;
		// Waits for a finished rebuild, because the count is also 0 before anything has been read.
		QVERIFY(rebuilt(proxy));
		QCOMPARE(proxy.getCount(), 0);
	}

	void rowsAreNewHandlesOverOneCore() {
		threeDirectories();
		auto list = LdapList::create();
		QTRY_COMPARE_WITH_TIMEOUT(list->rowCount(), 2, 10000);
		const auto first = list->data(list->index(0, 0), 0);
		const auto again = list->data(list->index(0, 0), 0);
		auto a = first.value<LdapGui *>();
		auto b = again.value<LdapGui *>();
		QVERIFY(a && b);
		QVERIFY(a != b);
		// The two handles differ but share one core, so an edit made through one is seen through
		// the other.
		QCOMPARE(a->getCore(), b->getCore());
		// Role 1 has no data, and neither has a row before the first, a row past the last or an
		// invalid index; each gives an invalid QVariant.
		QVERIFY(!list->data(list->index(0, 0), 1).isValid());
		QVERIFY(!list->data(list->index(-1, 0), 0).isValid());
		QVERIFY(!list->data(list->index(list->rowCount(), 0), 0).isValid());
		QVERIFY(!list->data(QModelIndex(), 0).isValid());
		// The handles from data() are not the list's to delete, so the test deletes them itself.
		delete a;
		delete b;
	}

	void removeAllEntriesRemovesEveryServer() {
		onSdk([] {
			addLdapServer("ldap://one", "1");
			addLdapServer("ldap://two", "2");
			addLdapServer("ldap://three", "3");
		});
		LdapProxy proxy;
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 3, 10000);
		// The proxy sits on a sorting proxy, which sits on the list, so two steps lead down to the
		// list.
		auto inner = qobject_cast<SortFilterProxy *>(proxy.sourceModel());
		auto list = qobject_cast<LdapList *>(inner->sourceModel());
		QSignalSpy reset(list, &QAbstractItemModel::modelReset);
		MessageCapture messages;
		proxy.removeAllEntries();
		// Checked without running the event loop: the list empties at once and in a single reset,
		// not row by row. The SDK's servers go later, which is why their count is polled.
		QCOMPARE(reset.count(), 1);
		QCOMPARE(proxy.rowCount(), 0);
		QTRY_COMPARE_WITH_TIMEOUT(ldapCount(), 0, 10000);
		// Each row's server, from the last row (the SDK's order) to the first.
		QStringList removed;
		for (const auto &[type, text] : messages.messages())
			if (text.contains("LDAP Server removed: ")) removed << text.section("LDAP Server removed: ", 1);
		QCOMPARE(removed, (QStringList{"ldap://three", "ldap://two", "ldap://one"}));
	}

	void removeEntriesWithFilterTakesOnlyTheShownRows() {
		onSdk([] {
			addLdapServer("ldap://one", "c");
			addLdapServer("ldap://two", "a");
			addLdapServer("ldap://three", "b");
		});
		LdapProxy proxy;
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 3, 10000);
		// By domain the order is two (a), three (b), one (c). A limit of 1 leaves only "two" in
		// view, and -1 lifts the limit again.
		proxy.setMaxDisplayItems(1);
		QCOMPARE(shown(proxy), QStringList{"ldap://two"});
		proxy.removeEntriesWithFilter();
		proxy.setMaxDisplayItems(-1);
		QCOMPARE(shown(proxy), (QStringList{"ldap://three", "ldap://one"}));
		QCOMPARE(ldapCount(), 3); // the servers stay in the SDK
		// The removal took the row from the list only, so reading the SDK again brings "two" back.
		QVERIFY(rebuilt(proxy));
		QCOMPARE(shown(proxy), (QStringList{"ldap://two", "ldap://three", "ldap://one"}));
	}

	void aViewMadeHandleHasACore() {
		QQmlEngine engine;
		QQmlComponent component(&engine);
		component.setData("import Kestrova 1.0\nLdapGui {}", QUrl());
		// Declared after the engine, so the object is destroyed before it.
		std::unique_ptr<QObject> gui(component.create());
		QVERIFY2(gui, qPrintable(component.errorString()));
		auto core = gui->property("core").value<LdapCore *>();
		QVERIFY(core);
		QCOMPARE(core->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(core->getDelay(), 2000);
		// A handle made by a view gets a core with the defaults but adds no server to the SDK.
		QCOMPARE(ldapCount(), 0);
	}

	void aHandleMadeOnTheSdkThreadLivesOnTheUiThread() {
		auto core = onSdk([] { return LdapCore::create(nullptr); });
		// Built on the SDK thread, the handle still has to belong to the UI thread, which uses and
		// deletes it.
		auto gui = onSdk([core] { return new LdapGui(core); });
		QCOMPARE(gui->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(gui->getCore(), core.get());
		delete gui;
	}

	void aProxyGoneBeforeItsRebuildRaisesNothing() {
		threeDirectories();
		{
			LdapProxy proxy;
			// The rebuild is requested and the proxy destroyed at the end of the block, before
			// this thread has run its event loop.
			proxy.updateView();
		}
		// Lets the answer to the request arrive with the proxy gone. There is no check to fail: a
		// callback that still used the proxy would show as a crash or an error in these rounds.
		for (int i = 0; i < 3; ++i) {
			onSdk([] {});
			QCoreApplication::processEvents();
			QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		}
	}
};

KV_TEST(LdapListTest)
#include "tst_LdapList.moc"
