// Hostile names as each source brings them in, against the real core and real servers: a contact of the
// application's list, an LDAP server's person (slapd), a CardDAV server's card (Radicale) and the display name of a
// caller's SIP address. What the rows and the call show is one line, without controls, and bounded.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "LdapServer.hpp"
#include "TestRegistry.hpp"
#include "core/call/CallCore.hpp"
#include "core/carddav/CarddavCore.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendFixture.hpp"
#include "core/ldap/LdapCore.hpp"
#include "core/search/MagicSearchList.hpp"
#include "model/carddav/CarddavFixture.hpp"
#include "model/carddav/CarddavModel.hpp"
#include "tool/text/DisplayName.hpp"

using namespace kvtest;
using Source = KestrovaEnums::MagicSearchSource;

namespace {

constexpr int Wait = 60000;
constexpr int LongLength = 1000000;

// A hostile name after the word its row is searched by, and what is shown of it after that word.
struct Hostile {
	const char *tag;
	QString raw;
	QString shown;
};

// The line break is a vCard's, an LDAP value's, a contact's own; a SIP display name has no way to carry one but
// the line separator.
QList<Hostile> hostileNames(bool sip) {
	return {
	    {"override", u"Ann \u202Etxt.exe"_qs, "Ann txt.exe"},
	    {"isolate", u"Bob \u2066Cy"_qs, "Bob Cy"},
	    {"escape", QStringLiteral("\x1b[2JCy\x07"), "[2JCy"},
	    {"NUL", QString::fromLatin1("De\0e", 4), "Dee"},
	    {"newline", sip ? u"Eve\u2028Second"_qs : QStringLiteral("Eve\nSecond"), "Eve Second"},
	    {"1,000,000 characters", QString(LongLength, 'x'), QString()},
	};
}

// The shown form of "<word> <name>": a long one is cut after the bound.
QString shownAfter(const QString &word, const Hostile &name) {
	if (!name.shown.isEmpty()) return word + " " + name.shown;
	return word + " " + QString(DisplayName::MaxLength - 2 - word.size(), 'x') + QChar(0x2026);
}

QString searchWord(const char *source, int index) {
	return QStringLiteral("Zq%1%2").arg(QLatin1String(source)).arg(index);
}

// A vCard text value: backslashes, commas, semicolons and line breaks escaped.
QByteArray vcardText(const QString &text) {
	QByteArray out;
	for (const char c : text.toUtf8()) {
		if (c == '\\' || c == ',' || c == ';') out += '\\';
		if (c == '\n') out += "\\n";
		else out += c;
	}
	return out;
}

// A SIP quoted string: a control character is escaped, as the grammar allows for all but CR and LF.
std::string sipQuoted(const QString &text) {
	std::string out = "\"";
	for (const char c : text.toStdString()) {
		if (c == '"' || c == '\\' || (static_cast<unsigned char>(c) < 0x20 && c != '\t')) out += '\\';
		out += c;
	}
	return out + "\"";
}

QStringList searched(MagicSearchList *list, const QString &text) {
	QSignalSpy done(list, &MagicSearchList::resultsProcessed);
	list->setSearch(text);
	QStringList found;
	if (!done.wait(Wait)) return {QStringLiteral("no results in time")};
	for (int row = 0; row < list->getCount(); ++row)
		found << list->getAt<FriendCore>(row)->getFullName();
	return found;
}

} // namespace

class NamesFromOutsideTest : public QObject {
	Q_OBJECT
	LdapServer mLdap;
	std::unique_ptr<Radicale> mCarddav;
	QSharedPointer<CarddavCore> mBook;
	QSharedPointer<MagicSearchList> mSearch;

private slots:
	void initTestCase() {
		startContactsCore();
		const auto names = hostileNames(false);
		QList<QPair<QString, QByteArray>> cards;
		for (int i = 0; i < names.size(); ++i) {
			const QString contact = searchWord("c", i) + " " + names[i].raw;
			onSdk([contact, i] {
				addStoredContact(contact.toStdString(), "sip:hostile" + std::to_string(i) + "@x.org");
			});
			mLdap.addPerson(searchWord("l", i) + " " + names[i].raw, searchWord("l", i), QString::number(4000 + i));
			// A card holds no NUL: a server's card never brings one.
			if (names[i].raw.contains(QChar(0))) continue;
			cards.append({QStringLiteral("h%1.vcf").arg(i),
			              "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:h" + QByteArray::number(i) +
			                  "\r\nFN:" + vcardText(searchWord("d", i) + " " + names[i].raw) + "\r\nIMPP:sip:h" +
			                  QByteArray::number(i) + "@dav.example\r\nEND:VCARD\r\n"});
		}
		QString why;
		QVERIFY2(mLdap.start(&why), qPrintable(why));
		mCarddav = std::make_unique<Radicale>(cards);
		QVERIFY2(mCarddav->error().isEmpty(), qPrintable(mCarddav->error()));

		auto ldap = onSdk([] { return LdapCore::create(nullptr); });
		ldap->setServerUrl(mLdap.ldapUrl());
		ldap->setAuthMethod(int(kestrova::Ldap::AuthMethod::Simple));
		ldap->setBindDn(LdapServer::ReaderDn);
		ldap->setPassword(LdapServer::ReaderPassword);
		ldap->setTls(false);
		ldap->setBaseObject(LdapServer::Base);
		ldap->setFilter("(sn=%s)");
		ldap->setNameAttribute("cn");
		ldap->setSipAttribute("mobile");
		ldap->setSipDomain("ldap.kestrova.test");
		ldap->setDelay(0);
		ldap->save();
		QTRY_VERIFY_WITH_TIMEOUT(ldap->getSaved(), 10000);

		mBook = onSdk([] { return CarddavCore::create(nullptr); });
		mBook->setDisplayName(QStringLiteral("Hostile"));
		mBook->setUri(mCarddav->bookUri());
		mBook->setUsername(Radicale::User);
		mBook->setPassword(Radicale::Password);
		mBook->setRealm(Radicale::Realm);
		QSignalSpy saved(mBook.get(), &CarddavCore::saved);
		mBook->save();
		QVERIFY(saved.wait(Wait) || !saved.isEmpty());
		QVERIFY2(saved.first().at(0).toBool(), qPrintable(saved.first().at(1).toString()));

		mSearch = MagicSearchList::create();
		QSignalSpy ready(mSearch.get(), &MagicSearchList::initialized);
		QVERIFY(ready.wait(Wait));
	}
	void cleanupTestCase() {
		mSearch.reset();
		QTRY_VERIFY_WITH_TIMEOUT(onSdk([] { return kestrova::sim::runningLdapRequests(sdk()) == 0; }), Wait);
		onSdk([] {
			for (const auto &d : sdk()->getRemoteContactDirectories())
				sdk()->removeRemoteContactDirectory(d);
			for (const auto &list : sdk()->getFriendsLists())
				if (list->getType() == kestrova::FriendList::Type::CardDav) sdk()->removeFriendList(list);
		});
		mBook.reset();
		clearContacts();
	}

	void searchRows_data() {
		QTest::addColumn<QString>("word");
		QTest::addColumn<int>("sources");
		QTest::addColumn<QString>("expected");
		const auto names = hostileNames(false);
		for (int i = 0; i < names.size(); ++i) {
			const auto row = [&](const char *source, const char *sourceName, int flags) {
				const QString word = searchWord(source, i);
				QTest::addRow("%s, %s", sourceName, names[i].tag) << word << flags << shownAfter(word, names[i]);
			};
			row("c", "contact", int(Source::Friends));
			row("l", "LDAP result", int(Source::LdapServers));
			if (!names[i].raw.contains(QChar(0))) row("d", "CardDAV card", int(Source::RemoteCardDAV));
		}
	}
	void searchRows() {
		QFETCH(QString, word);
		QFETCH(int, sources);
		QFETCH(QString, expected);
		mSearch->setSourceFlags(sources);
		QCOMPARE(searched(mSearch.get(), word), QStringList{expected});
	}

	void sipDisplayNames_data() {
		QTest::addColumn<QString>("raw");
		QTest::addColumn<QString>("expected");
		for (const auto &name : hostileNames(true))
			QTest::newRow(name.tag) << "Caller " + name.raw << shownAfter(QStringLiteral("Caller"), name);
	}
	void sipDisplayNames() {
		QFETCH(QString, raw);
		QFETCH(QString, expected);
		const std::string from = sipQuoted(raw) + " <sip:caller@example.org>";
		QVERIFY(onSdk([from] { return kestrova::Address::parse(from) != nullptr; }));
		auto call = onSdk([from] {
			auto incoming = kestrova::sim::receiveCall(sdk(), from);
			return CallCore::create(incoming);
		});
		QCOMPARE(call->getRemoteName(), expected);
		onSdk([] { sdk()->terminateAllCalls(); });
	}
};

KV_TEST(NamesFromOutsideTest)
#include "tst_NamesFromOutside.moc"
