// One LDAP server on the SDK thread: what a new one holds, what a save registers and keeps, what a value set to
// itself does.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>

#include "TestRegistry.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/ldap/LdapModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;

namespace {

// Counts the same object, not equal settings, so 0 means not registered and 2 would reveal a
// double registration.
size_t registered(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory) {
	size_t n = 0;
	for (const auto &d : sdk()->getRemoteContactDirectories())
		n += d == directory ? 1 : 0;
	return n;
}

} // namespace

class LdapModelTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCore();
	}
	// Every directory is taken out of the core after each test, which is what lets
	// twoSavesRegisterOneAndKeepTheNumbers expect a total of exactly one.
	void cleanup() {
		onSdk([] {
			for (const auto &d : sdk()->getRemoteContactDirectories())
				sdk()->removeRemoteContactDirectory(d);
		});
	}

	void aNewServerIsNotRegisteredBeforeItsFirstSave() {
		onSdk([] {
			const auto before = sdk()->getRemoteContactDirectories().size();
			// Null asks for a new server: the model makes its own directory and fills in the
			// values checked below, while the core's count stays as it was.
			auto model = Utils::makeQObject_ptr<LdapModel>(nullptr);
			QCOMPARE(model->getDelay(), 2000);
			QVERIFY(model->getTls());
			QVERIFY(model->getEnabled());
			QCOMPARE(model->getTimeout(), 5);
			QCOMPARE(model->getLimit(), 50);
			QCOMPARE(model->getMinCharacters(), 0);
			QVERIFY(!model->getDebug());
			QCOMPARE(sdk()->getRemoteContactDirectories().size(), before);
			model->setServerUrl("ldap://a.example.org");
			QCOMPARE(sdk()->getRemoteContactDirectories().size(), before);
		});
	}

	void twoSavesRegisterOneAndKeepTheNumbers() {
		onSdk([] {
			auto model = Utils::makeQObject_ptr<LdapModel>(nullptr);
			QSignalSpy saved(model.get(), &LdapModel::saved);
			model->setServerUrl("ldap://b.example.org");
			model->setLimit(60);
			model->setTimeout(9);
			model->setMinCharacters(2);
			model->save();
			const auto first = model->getDirectory();
			model->save();
			QCOMPARE(saved.count(), 2);
			// The second save registers another directory object and takes the first one out, so a
			// pointer fetched before a save is stale after it. That is why the directory is
			// fetched again below before its values are compared.
			QCOMPARE(registered(first), size_t(0));
			QCOMPARE(registered(model->getDirectory()), size_t(1));
			QCOMPARE(sdk()->getRemoteContactDirectories().size(), size_t(1));
			const auto directory = model->getDirectory();
			QCOMPARE(directory->getServerUrl(), std::string("ldap://b.example.org"));
			QCOMPARE(directory->getLimit(), 60u);
			QCOMPARE(directory->getTimeout(), 9u);
			QCOMPARE(directory->getMinCharacters(), 2u);
			model->remove();
			QCOMPARE(registered(directory), size_t(0));
		});
	}

	void aSaveDropsTheFoundContactsARemovalKeepsThem() {
		onSdk([] {
			auto model = Utils::makeQObject_ptr<LdapModel>(nullptr);
			// More than a check: the list has to exist so that the save has something to drop. The
			// same call further down makes it again after a save has removed it, so that remove()
			// can be seen to leave it alone.
			QVERIFY(ToolModel::getLdapFriendList());
			QSignalSpy saved(model.get(), &LdapModel::saved);
			model->save();
			QCOMPARE(saved.count(), 1);
			QVERIFY(!sdk()->getFriendListByName("ldap_friends"));
			model->save(); // without the list: still saved
			QCOMPARE(saved.count(), 2);
			QVERIFY(ToolModel::getLdapFriendList());
			QSignalSpy removed(model.get(), &LdapModel::removed);
			model->remove();
			QCOMPARE(removed.count(), 1);
			QVERIFY(sdk()->getFriendListByName("ldap_friends"));
		});
	}

	void aValueSetToItselfWritesNothing() {
		onSdk([] {
			auto model = Utils::makeQObject_ptr<LdapModel>(nullptr);
			QSignalSpy limit(model.get(), &LdapModel::limitChanged);
			QSignalSpy url(model.get(), &LdapModel::serverUrlChanged);
			QSignalSpy debug(model.get(), &LdapModel::debugChanged);
			QSignalSpy saved(model.get(), &LdapModel::saved);
			// 50 is the limit a new server starts with, and debug starts as false, so these three
			// writes change nothing and must stay silent.
			model->setLimit(50);
			model->setServerUrl(model->getServerUrl());
			model->setDebug(false);
			QCOMPARE(limit.count() + url.count() + debug.count(), 0);
			model->setLimit(60);
			QCOMPARE(limit.count(), 1);
			QCOMPARE(limit.takeFirst().at(0).toInt(), 60);
			// The new limit is in the directory at once, without a save; saving is needed only to
			// register it.
			QCOMPARE(model->getDirectory()->getLimit(), 60u);
			// Debug is held like the others: nothing registers before a save.
			model->setDebug(true);
			QCOMPARE(debug.count(), 1);
			QCOMPARE(saved.count(), 0);
			// Turning debug on is stored as the Verbose level of the LDAP parameters.
			QCOMPARE(model->getDirectory()->getLdapParams()->getDebugLevel(), kestrova::Ldap::DebugLevel::Verbose);
			QCOMPARE(registered(model->getDirectory()), size_t(0));
		});
	}

	void textsCrossAsUtf8() {
		onSdk([] {
			auto model = Utils::makeQObject_ptr<LdapModel>(nullptr);
			// The ë takes two bytes in UTF-8, so a conversion through another encoding would show
			// up in one of the two comparisons, on the way in or on the way back.
			model->setBaseObject(QStringLiteral("ou=Zoë,dc=kestrova,dc=test"));
			QCOMPARE(model->getDirectory()->getLdapParams()->getBaseObject(), std::string("ou=Zoë,dc=kestrova,dc=test"));
			QCOMPARE(model->getBaseObject(), QStringLiteral("ou=Zoë,dc=kestrova,dc=test"));
		});
	}
};

KV_TEST(LdapModelTest)
#include "tst_LdapModel.moc"
