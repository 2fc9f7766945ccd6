// The presence of an account of a real server (the lab's Kamailio with its presence server, on loopback): a
// contact's presence as baresip publishes it, and the user's own as a watcher of the test's own receives it
// (baresip as a watcher behind Kamailio never shows what it is told).
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>

#include "Baresip.hpp"
#include "LabAccounts.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "SipPeer.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::iterateUntil;
using kvtest::SipLab;
using kvtest::SipPeer;
using Type = PresenceActivity::Type;

namespace {

// Online, Busy, Away or Offline, as the program reads a contact's presence model; "" without one.
QString shown(const std::shared_ptr<Friend> &contact) {
	auto model = contact->getPresenceModel();
	if (!model) return {};
	if (model->getBasicStatus() != PresenceBasicStatus::Open) return "Offline";
	auto activity = model->getActivity();
	if (!activity) return "Online";
	switch (activity->getType()) {
	case Type::PermanentAbsence: return "Offline";
	case Type::Busy:
	case Type::OnThePhone:
	case Type::Meeting: return "Busy";
	case Type::Away:
	case Type::Vacation: return "Away";
	default: return "Online";
	}
}

// The requests of that method the account sent, as its trace wrote them.
QStringList sent(const kvtest::SdkLog &log, const QString &method) {
	QStringList found;
	for (const QString &line : log.lines())
		if (line.startsWith("SIP sent over ") && line.contains("\n" + method + " ")) found << line;
	return found;
}

// The last NOTIFYs the account received, for a failure's message.
QString lastNotifies(const kvtest::SdkLog &log) {
	QStringList found;
	for (const QString &line : log.lines())
		if (line.startsWith("SIP received over ") && line.contains("\nNOTIFY ")) found << line;
	return found.mid(std::max<qsizetype>(0, found.size() - 3)).join("\n----\n");
}

} // namespace

class NetworkPresenceTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

private slots:
	// The phone's contact follows what the phone publishes, through the server: Online, then Offline; the
	// subscription is renewed before the server lets it lapse, and ended at the server once the contact goes. A
	// contact there before the account is followed once the account registers.
	void aPhonesPresenceReachesItsContact_data() {
		QTest::addColumn<bool>("contactFirst");
		QTest::newRow("account first") << false;
		QTest::newRow("contact first") << true;
	}
	void aPhonesPresenceReachesItsContact() {
		QFETCH(bool, contactFirst);
		SipLab lab;
		lab.enablePresence();
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		kvtest::SdkLog log;
		auto core = kvtest::startLabCore(mDir.path());
		core->getConfig()->setInt("sip", "subscribe_expires", 2);
		core->enableFriendListSubscription(true); // as the program does
		std::shared_ptr<kestrova::Friend> contact;
		if (contactFirst) contact = kvtest::addLabContact(core, "Phone", "sip:peer@kv.test");
		auto account = kvtest::addLabAccount(core, lab, SipLab::Alice);
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		if (!contactFirst) contact = kvtest::addLabContact(core, "Phone", "sip:peer@kv.test");

		// Nothing is known before the phone published.
		QVERIFY(iterateUntil(core, [&] { return lab.received("SUBSCRIBE", "alice") >= 1; }));
		core->iterate();
		QCOMPARE(shown(contact), QString());

		auto options = Baresip::Options::of(SipLab::Peer.name, SipLab::Peer.password);
		options.contacts = {"sip:alice@kv.test"};
		options.publishPresence = true;
		Baresip phone(lab, options);
		QVERIFY2(phone.start(&why), qPrintable(why));
		QVERIFY2(iterateUntil(core, [&] { return shown(contact) == "Online"; }), qPrintable(phone.log().right(2000)));
		// Two seconds a subscription: renewed in time, twice, and still followed.
		const int subscribed = lab.received("SUBSCRIBE", "alice");
		QVERIFY(iterateUntil(core, [&] { return lab.received("SUBSCRIBE", "alice") >= subscribed + 2; }));
		QCOMPARE(shown(contact), QString("Online"));
		bool ok = false;
		phone.command("presence_offline", {}, &ok);
		QVERIFY2(ok, qPrintable(phone.log().right(2000)));
		QVERIFY2(iterateUntil(core, [&] { return shown(contact) == "Offline"; }),
		         qPrintable(lastNotifies(log) + "\n----\n" + phone.log().right(2000)));
		phone.command("presence_online", {}, &ok);
		QVERIFY(iterateUntil(core, [&] { return shown(contact) == "Online"; }));

		const int before = lab.received("SUBSCRIBE", "alice");
		core->getFriendsLists().front()->removeFriend(contact);
		QVERIFY(iterateUntil(core, [&] { return lab.received("SUBSCRIBE", "alice") == before + 1; }));
		const QStringList subscribes = sent(log, "SUBSCRIBE");
		QVERIFY(!subscribes.isEmpty());
		QVERIFY2(subscribes.back().contains("\r\nExpires: 0\r\n"), qPrintable(subscribes.back()));
		core->stop();
	}

	// What the user sets is published and reaches a watcher with its note; switched off, the publication is
	// withdrawn and the watcher told.
	void theUsersPresenceReachesAWatcher_data() {
		QTest::addColumn<int>("activity");
		QTest::addColumn<QString>("note");
		QTest::addColumn<QByteArray>("seen");
		QTest::newRow("busy with a note") << int(Type::Busy) << QString("In a meeting until 3 & then <out>")
		                                  << QByteArray("<rpid:busy/>");
		QTest::newRow("away") << int(Type::Away) << QString() << QByteArray("<rpid:away/>");
		QTest::newRow("offline") << int(Type::PermanentAbsence) << QString("Gone fishing 🎣")
		                         << QByteArray("<basic>closed</basic>");
	}
	void theUsersPresenceReachesAWatcher() {
		QFETCH(int, activity);
		QFETCH(QString, note);
		QFETCH(QByteArray, seen);
		SipLab lab;
		lab.enablePresence();
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		kvtest::SdkLog log;
		auto core = kvtest::startLabCore(mDir.path());
		auto account = kvtest::addLabAccount(core, lab, SipLab::Alice, "udp",
		                                     [](const std::shared_ptr<AccountParams> &params) {
			                                     params->enablePublish(true);
			                                     params->setPublishExpires(2);
		                                     });
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		SipPeer watcher(lab, SipLab::Bob);
		// Every watcher is allowed: the subscription is active at once.
		QCOMPARE(watcher.request("SUBSCRIBE", "sip:alice@kv.test",
		                         "Event: presence\r\nAccept: application/pidf+xml\r\nExpires: 600\r\n"),
		         200);

		auto model = std::make_shared<PresenceModel>();
		model->setBasicStatus(PresenceBasicStatus::Open);
		model->setActivity(Type(activity), "");
		if (!note.isEmpty())
			model->getNthService(0)->addNote(std::make_shared<PresenceNote>(note.toStdString(), "en"));
		core->setPresenceModel(model);
		auto notified = [&](const QByteArray &part) {
			for (const QByteArray &body : watcher.bodies("NOTIFY"))
				if (body.contains(part)) return true;
			return false;
		};
		QVERIFY2(iterateUntil(core, [&] { return notified(seen); }), qPrintable(watcher.bodies("NOTIFY").join("\n")));
		if (!note.isEmpty()) {
			QString escaped = note.toHtmlEscaped();
			QVERIFY(notified(escaped.replace("&quot;", "\"").toUtf8()));
		}
		// A new publication, kept alive under the entity tag the server gave (a body-less refresh well within
		// its two seconds); what follows replaces it under that tag, and is withdrawn under it once switched off.
		QVERIFY(!sent(log, "PUBLISH").front().contains("SIP-If-Match"));
		QVERIFY(iterateUntil(core, [&] {
			const QString last = sent(log, "PUBLISH").back();
			return last.contains("\r\nSIP-If-Match: ") && last.contains("\r\nContent-Length: 0\r\n");
		}));
		model->setActivity(Type::Other, "gardening");
		core->setPresenceModel(model);
		QVERIFY(iterateUntil(core, [&] { return notified("<rpid:other>gardening</rpid:other>"); }));
		QVERIFY(sent(log, "PUBLISH").back().contains("\r\nSIP-If-Match: "));
		const qsizetype told = watcher.bodies("NOTIFY").size();
		auto params = account->getParams()->clone();
		params->enablePublish(false);
		QCOMPARE(account->setParams(params), 0);
		QVERIFY(iterateUntil(core, [&] {
			const QString last = sent(log, "PUBLISH").back();
			return last.contains("\r\nExpires: 0\r\n") && last.contains("\r\nSIP-If-Match: ");
		}));
		QVERIFY(iterateUntil(core, [&] {
			const auto bodies = watcher.bodies("NOTIFY");
			return bodies.size() > told && !bodies.back().contains("gardening");
		}));
		core->stop();
	}
};

KV_TEST_EACH_FUNCTION(NetworkPresenceTest)
KV_TEST_PRIVATE_NETWORK(NetworkPresenceTest)
#include "tst_NetworkPresence.moc"
