// The participant core on the real SDK thread: its names (and how they follow the contacts), the local-user
// flag, and the invitation timer.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "TestRegistry.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantGui.hpp"
#include "model/conference/MeetingFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

// All tests share one joined meeting, and each asks coreFor() for the participant core it needs.
// Participants and contacts are touched on the SDK thread, so changes reach the core later and are
// waited for.
class ParticipantCoreTest : public QObject {
	Q_OBJECT
	JoinedMeeting mMeeting;

	// Gives a null pointer when nobody in the meeting has the address. This side is not looked up
	// here: its core is made from getMe().
	QSharedPointer<ParticipantCore> coreFor(const std::string &address) {
		return onSdk([this, address] {
			auto wanted = kestrova::Address::parse(address);
			for (const auto &participant : mMeeting.conference->getParticipantList())
				if (participant->getAddress()->weakEqual(wanted)) return ParticipantCore::create(participant);
			return QSharedPointer<ParticipantCore>();
		});
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
		// Anna brings a display name and Dag does not, which gives the tests one participant for
		// each way of finding a name.
		mMeeting = joinMeeting("Names", {"\"Anna Berg\" <sip:anna@example.org>", "sip:dag@example.org"});
		QVERIFY(mMeeting.conference);
	}

	void names() {
		auto anna = coreFor("sip:anna@example.org");
		QCOMPARE(anna->getDisplayName(), QString("Anna Berg"));
		QCOMPARE(anna->getSipAddress(), QString("sip:anna@example.org"));
		QCOMPARE(anna->getUsername(), QString("anna"));
		QCOMPARE(anna->getDeviceCount(), 1);
		QCOMPARE(anna->getDevices().first().toMap().value("address").toString(), QString("sip:anna@example.org"));
		QVERIFY(anna->getCreationTime().isValid());
		QCOMPARE(anna->getSecurityLevel(), KestrovaEnums::SecurityLevel::None);
		QVERIFY(!anna->isMe());
		// No name of its own: the chain (no contact, no account: the user name).
		QCOMPARE(coreFor("sip:dag@example.org")->getDisplayName(), QString("dag"));
		// This side.
		auto me = onSdk([this] { return ParticipantCore::create(mMeeting.conference->getMe()); });
		QVERIFY(me->isMe());
	}

	void namesFollowTheContacts() {
		auto dag = coreFor("sip:dag@example.org");
		QSignalSpy names(dag.get(), &ParticipantCore::displayNameChanged);
		auto contact = onSdk([] {
			auto f = sim::createFriend("Dag Contact", "sip:someone@example.org");
			emit CoreModel::instance()->friendCreated(f); // no matching address: nothing
			// The contact is called "Dag Contact", but the name expected below is "Dag Solstad":
			// it comes from the address that matches, not from the contact.
			f->addAddress(kestrova::Address::parse("\"Dag Solstad\" <sip:dag@example.org>"));
			emit CoreModel::instance()->friendCreated(f);
			return f;
		});
		QTRY_COMPARE(dag->getDisplayName(), QString("Dag Solstad"));
		// One change for two signals, so the first one, sent before the contact had a matching
		// address, changed nothing.
		QCOMPARE(names.size(), 1);
		// The matching address's own name, even an empty one.
		onSdk([contact] {
			// The last address is the one added above. It is replaced by the same address without
			// a name, which must give an empty name and not fall back to "dag".
			contact->removeAddress(contact->getAddresses().back());
			contact->addAddress(kestrova::Address::parse("sip:dag@example.org"));
			emit CoreModel::instance()->friendUpdated(contact);
		});
		QTRY_COMPARE(dag->getDisplayName(), QString());
		// Removed: the name chain again.
		onSdk([contact] { emit CoreModel::instance()->friendRemoved(contact); });
		QTRY_COMPARE(dag->getDisplayName(), QString("dag"));
		// The three changes are to "Dag Solstad", to the empty name and back to "dag".
		QCOMPARE(names.size(), 3);
	}

	void isMeFollowsTheAddress() {
		auto anna = coreFor("sip:anna@example.org");
		QSignalSpy isMe(anna.get(), &ParticipantCore::isMeChanged);
		anna->setSipAddress("sip:anna@example.org"); // the same: nothing
		// Nothing is expected, so there is no signal to wait for. The pause gives a change passed
		// between the threads the time to arrive and be counted.
		QTest::qWait(50);
		QCOMPARE(isMe.size(), 0);
		anna->setSipAddress("sip:me@example.org");
		QTRY_VERIFY(anna->isMe());
		anna->setSipAddress("sip:anna@example.org");
		QTRY_VERIFY(!anna->isMe());
		QCOMPARE(isMe.size(), 2);
	}

	void withoutParticipant() {
		// A core without a participant has to answer with empty values throughout.
		auto none = QSharedPointer<ParticipantCore>::create(nullptr);
		QVERIFY(none->getSipAddress().isEmpty() && none->getDisplayName().isEmpty() && none->getUsername().isEmpty());
		QVERIFY(!none->isMe() && !none->isAdmin() && !none->isFocus());
		QCOMPARE(none->getDeviceCount(), 0);
		QVERIFY(none->getDevices().isEmpty());
		QVERIFY(!none->getCreationTime().isValid());
		// Never linked, it still times out.
		QSignalSpy timeouts(none.get(), &ParticipantCore::invitationTimeout);
		emit none->lStartInvitation(1);
		QTRY_COMPARE_WITH_TIMEOUT(timeouts.size(), 1, 5000);
	}

	void invitationTimer() {
		auto anna = coreFor("sip:anna@example.org");
		QSignalSpy timeouts(anna.get(), &ParticipantCore::invitationTimeout);
		QElapsedTimer clock;
		clock.start();
		emit anna->lStartInvitation(1);
		// A second request neither replaces nor restarts the first: both have to time out, which
		// gives two signals.
		emit anna->lStartInvitation(1);
		QTRY_COMPARE_WITH_TIMEOUT(timeouts.size(), 2, 5000);
		// The argument 1 stands for one second. The limit of 950 ms leaves room for a timer that
		// fires slightly early, while a timeout without any real delay would fail.
		QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
		QCOMPARE(timeouts.first().first().value<ParticipantCore *>(), anna.get());
		// The handle keeps the core alive.
		auto *gui = new ParticipantGui(anna);
		QCOMPARE(gui->getCore(), anna.get());
		delete gui;
	}
};

KV_TEST(ParticipantCoreTest)
#include "tst_ParticipantCore.moc"
