// A CardDAV address book written by its core and model and synchronised by the SDK layer against a real server
// (Radicale, started here): the address's scheme, the credentials and the server they belong to, a password over
// plain http, the outcomes of a synchronisation (refused, unverified, silent, cut short), what lands in the
// contacts and their search, the setting for new contacts, and the model's end.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>
#include <kestrova/friend.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "app/AppFixture.hpp"
#include "core/carddav/CarddavCore.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendFixture.hpp"
#include "core/search/MagicSearchList.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/carddav/CarddavFixture.hpp"
#include "model/carddav/CarddavModel.hpp"
#include "tool/thread/Tsan.hpp"

using namespace kvtest;

namespace {

constexpr int Wait = 60000;

QSharedPointer<CarddavCore> newBook(const QString &name = QString(), const QString &uri = QString()) {
	auto book = onSdk([] { return CarddavCore::create(nullptr); });
	book->setDisplayName(name);
	book->setUri(uri);
	return book;
}

struct Outcome {
	bool done = false, success = false;
	QString message;
};

// Saves and waits for the end of the synchronisation.
Outcome save(CarddavCore *book) {
	QSignalSpy saved(book, &CarddavCore::saved);
	book->save();
	Outcome out;
	out.done = saved.wait(Wait) || !saved.isEmpty();
	if (out.done) {
		out.success = saved.first().at(0).toBool();
		out.message = saved.first().at(1).toString();
	}
	return out;
}

std::shared_ptr<kestrova::FriendList> listOf(const CarddavCore *book) {
	return onSdk([model = book->getModel()] { return model->getFriendList(); });
}

QStringList contactNames(const std::shared_ptr<kestrova::FriendList> &list) {
	return onSdk([list] {
		QStringList names;
		if (list)
			for (const auto &f : list->getFriends())
				names << QString::fromStdString(f->getName());
		names.sort();
		return names;
	});
}

QString newContactsList() {
	return onSdk([] {
		return QString::fromStdString(
		    sdk()->getConfig()->getString("ui", "friend_list_to_store_newly_created_contacts", ""));
	});
}

// The server's book: nineteen cards that read (accented names, markup in a name, numbers, one in vCard 3.0)
// and one that does not.
QList<QPair<QString, QByteArray>> serverCards() {
	const QStringList names = {"Zoë Martin",  "José Álvarez", "<b>Eve</b>",   "Ærø Hansen",   "Łukasz Nowak",
	                           "Chloé Dubois", "Renée Faure", "Björn Berg",   "Ana Lima",     "Ödön Kiss",
	                           "Çelik Ayşe",  "Søren Holm",   "Iñigo Ruiz",   "Noël Petit",   "François Roy",
	                           "Mária Tóth",  "Jürgen Wolf",  "Dvořák Petr",  "Håkon Lie"};
	QList<QPair<QString, QByteArray>> cards;
	for (int i = 0; i < names.size(); ++i)
		cards.append({QStringLiteral("c%1.vcf").arg(i),
		              vcard(QStringLiteral("c%1").arg(i), names.at(i), QStringLiteral("+33 1 23 45 67 %1").arg(i, 2, 10, QLatin1Char('0')),
		                    i == 5)});
	cards.append({QStringLiteral("broken.vcf"),
	              "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:broken\r\nFN:Broken Card\r\nBEGIN:VCARD\r\nFN:Inner\r\nEND:VCARD\r\n"
	              "END:VCARD\r\n"});
	return cards;
}

void giveCredentials(CarddavCore *book, const QString &password = Radicale::Password,
                     const QString &realm = Radicale::Realm) {
	book->setUsername(Radicale::User);
	book->setPassword(password);
	book->setRealm(realm);
}

// On the SDK thread: the core's CardDAV book of that name.
std::shared_ptr<kestrova::FriendList> bookNamed(const std::string &name) {
	for (const auto &list : sdk()->getFriendsLists())
		if (list->getType() == kestrova::FriendList::Type::CardDav && list->getDisplayName() == name) return list;
	return nullptr;
}

// The passwords the core holds for Radicale's user and realm, by the domain they belong to.
QMap<QString, QString> radicaleCredentials() {
	return onSdk([] {
		QMap<QString, QString> out;
		for (const auto &info : sdk()->getAuthInfoList())
			if (info->getUsername() == Radicale::User && info->getRealm() == Radicale::Realm)
				out.insert(QString::fromStdString(info->getDomain()), QString::fromStdString(info->getPassword()));
		return out;
	});
}

} // namespace

class CarddavModelTest : public QObject {
	Q_OBJECT

	std::unique_ptr<Radicale> mServer;

	void removeBooks() {
		onSdk([] {
			for (const auto &list : sdk()->getFriendsLists())
				if (list->getType() == kestrova::FriendList::Type::CardDav) sdk()->removeFriendList(list);
			sdk()->getConfig()->setString("ui", "friend_list_to_store_newly_created_contacts", "");
			// Every credential of a realm, and Radicale's user's without one: the books' and those a case made for
			// others.
			for (const auto &info : sdk()->getAuthInfoList())
				if (!info->getRealm().empty() || info->getUsername() == Radicale::User) sdk()->removeAuthInfo(info);
		});
		settleContacts();
	}

	// The bound of each request: a few seconds where a real server answers, a short one for a silent server.
	static constexpr int RealServerBoundMs = 3000, SilentServerBoundMs = 500;
	static void boundRequests(int ms) {
		onSdk([ms] { sdk()->getConfig()->setInt("carddav", "timeout_ms", ms); });
	}

private slots:
	void initTestCase() {
		startContactsCore();
		// Each request of these cases is bounded at a few seconds: the silent server fails after that.
		boundRequests(RealServerBoundMs);
		mServer = std::make_unique<Radicale>(serverCards());
		QVERIFY2(mServer->error().isEmpty(), qPrintable(mServer->error()));
	}
	void cleanup() {
		removeBooks();
		boundRequests(RealServerBoundMs);
	}
	void cleanupTestCase() {
		removeBooks();
		mServer.reset();
	}

	void uriTakesASchemeWhenItHasNone_data() {
		QTest::addColumn<QString>("uri");
		QTest::addColumn<QString>("sent");
		QTest::addColumn<int>("changes");
		QTest::addColumn<bool>("valid");
		QTest::newRow("no scheme") << "127.0.0.1:9/ab" << "https://127.0.0.1:9/ab" << 1 << true;
		QTest::newRow("http") << "http://127.0.0.1:9/" << "http://127.0.0.1:9/" << 0 << true;
		QTest::newRow("https") << "https://127.0.0.1:9/" << "https://127.0.0.1:9/" << 0 << true;
		QTest::newRow("capitals") << "HTTPS://127.0.0.1:9/" << "HTTPS://127.0.0.1:9/" << 0 << true;
		QTest::newRow("blanks around") << "  http://127.0.0.1:9/ab "
		                               << "http://127.0.0.1:9/ab" << 1 << true;
	}
	void uriTakesASchemeWhenItHasNone() {
		QFETCH(QString, uri);
		QFETCH(QString, sent);
		QFETCH(int, changes);
		QFETCH(bool, valid);
		auto book = newBook(QStringLiteral("Book"), uri);
		QCOMPARE(book->isValid(), valid);
		QSignalSpy changed(book.get(), &CarddavCore::uriChanged);
		// The address is the core's before the request leaves: the model gets what the core shows.
		QString seenAtChange;
		connect(book.get(), &CarddavCore::uriChanged, this, [&]() { seenAtChange = book->getUri(); });
		const auto outcome = save(book.get());
		QVERIFY(outcome.done);
		QCOMPARE(outcome.success, false); // nothing listens there
		QCOMPARE(changed.count(), changes);
		QCOMPARE(book->getUri(), sent);
		if (changes) QCOMPARE(seenAtChange, sent);
		const auto list = listOf(book.get());
		QVERIFY(list);
		QCOMPARE(onSdk([list] { return QString::fromStdString(list->getUri()); }), sent);
	}

	// What cannot be an http address is refused as it stands: no "https://" put in front, no book, no request.
	void aClearlyInvalidAddressIsRefused_data() {
		QTest::addColumn<QString>("uri");
		QTest::newRow("empty") << "";
		QTest::newRow("blanks") << "   ";
		QTest::newRow("words") << "not a url";
		QTest::newRow("blank in the host") << "https://dav example.org/book/";
		QTest::newRow("another scheme") << "ftp://127.0.0.1/book/";
		QTest::newRow("http written amiss") << "https:/127.0.0.1/book/";
		QTest::newRow("no host") << "https://";
		QTest::newRow("port out of range") << "http://127.0.0.1:99999/book/";
	}
	void aClearlyInvalidAddressIsRefused() {
		QFETCH(QString, uri);
		auto book = newBook(QStringLiteral("Book"), uri);
		QVERIFY(!book->isUriValid());
		QVERIFY(!book->isValid());
		QSignalSpy changed(book.get(), &CarddavCore::uriChanged);
		QSignalSpy saved(book.get(), &CarddavCore::saved);
		MessageCapture messages;
		book->save();
		settleContacts();
		QCOMPARE(messages.countContaining(QtWarningMsg, "Not saved: the server address is not valid"), 1);
		QCOMPARE(changed.count(), 0);
		QCOMPARE(book->getUri(), uri);
		QVERIFY(!listOf(book.get()));
		QCOMPARE(onSdk([] { return bookNamed("Book") != nullptr; }), false);
		QCOMPARE(saved.count(), 0);
	}

	// What a save leaves of the book's own credentials ("realm password", those of its server and user name): the
	// previous ones are replaced whatever their realm; half given (no user) nothing is touched. A SIP account's
	// login of the same user name and realm is never the book's.
	void credentialsAreReplacedAndNeverHalfGiven_data() {
		QTest::addColumn<QString>("username");
		QTest::addColumn<QString>("realm");
		QTest::addColumn<QString>("password");
		QTest::addColumn<QStringList>("left");
		QTest::newRow("realm cleared") << "bob" << "" << "third-pw" << QStringList{" third-pw"};
		QTest::newRow("realm cleared, password kept") << "bob" << "" << "" << QStringList{" second-pw"};
		QTest::newRow("another realm") << "bob" << "Other" << "third-pw" << QStringList{"Other third-pw"};
		QTest::newRow("no user") << "" << "Books" << "third-pw" << QStringList{"Books second-pw"};
	}
	void credentialsAreReplacedAndNeverHalfGiven() {
		QFETCH(QString, username);
		QFETCH(QString, realm);
		QFETCH(QString, password);
		QFETCH(QStringList, left);
		const std::string server = "http://127.0.0.1:9";
		onSdk([] {
			sdk()->addAuthInfo(kestrova::Factory::get()->createAuthInfo("bob", "", "sip-pw", "", "Books", "example.org"));
		});
		auto book = newBook(QStringLiteral("Book"), QStringLiteral("http://127.0.0.1:9/"));
		book->setUsername(QStringLiteral("bob"));
		book->setPassword(QStringLiteral("first-pw"));
		book->setRealm(QStringLiteral("Books"));
		{
			MessageCapture messages;
			QVERIFY(save(book.get()).done);
			QCOMPARE(messages.countContaining(QtInfoMsg, "Adding auth info with username"), 1);
			QCOMPARE(messages.countContaining(QtWarningMsg, "already exists, removing it first."), 0);
		}
		book->setPassword(QStringLiteral("second-pw"));
		{
			MessageCapture messages;
			QVERIFY(save(book.get()).done);
			QCOMPARE(messages.countContaining(QtWarningMsg, "Auth info with username bob already exists, removing it first."), 1);
			QCOMPARE(messages.countContaining(QtInfoMsg, "Adding auth info with username"), 1);
		}
		auto booksOwn = [server] {
			return onSdk([server] {
				QStringList out;
				for (const auto &info : sdk()->getAuthInfoList())
					if (info->getUsername() == "bob" && info->getDomain() == server)
						out << QString::fromStdString(info->getRealm() + " " + info->getPassword());
				return out;
			});
		};
		QCOMPARE(booksOwn(), QStringList{"Books second-pw"});
		book->setUsername(username);
		book->setRealm(realm);
		book->setPassword(password);
		{
			MessageCapture messages;
			QVERIFY(save(book.get()).done);
			QCOMPARE(messages.countContaining(QtInfoMsg, "No auth info provided upon saving."), username.isEmpty() ? 1 : 0);
		}
		QCOMPARE(booksOwn(), left);
		const auto sip = onSdk([] {
			QStringList out;
			for (const auto &info : sdk()->getAuthInfoList())
				if (info->getDomain() == "example.org")
					out << QString::fromStdString(info->getUsername() + " " + info->getRealm() + " " + info->getPassword());
			return out;
		});
		QCOMPARE(sip, QStringList{"bob Books sip-pw"});
		onSdk([] {
			for (const auto &info : sdk()->getAuthInfoList())
				if (info->getUsername() == "bob") sdk()->removeAuthInfo(info);
		});
	}

	void synchronisedContactsLandAndFollowTheServer() {
		auto book = newBook(QStringLiteral("Friends"), mServer->bookUri());
		giveCredentials(book.get());
		const auto outcome = save(book.get());
		QVERIFY2(outcome.success, qPrintable(outcome.message));
		const auto list = listOf(book.get());
		auto names = contactNames(list);
		QCOMPARE(names.size(), 19); // the unreadable card is skipped
		QVERIFY(names.contains("Zoë Martin"));
		QVERIFY(names.contains("<b>Eve</b>"));
		QVERIFY(names.contains("Chloé Dubois")); // the vCard 3.0 one
		QVERIFY(!names.contains("Broken Card"));
		const auto numbers = onSdk([list] {
			auto f = list->findFriendByPhoneNumber("+33 1 23 45 67 02");
			return f ? QString::fromStdString(f->getName()) : QString();
		});
		QCOMPARE(numbers, QStringLiteral("<b>Eve</b>"));

		// The contact search finds them, and a name with markup stays the text it is.
		auto search = MagicSearchList::create();
		QSignalSpy ready(search.get(), &MagicSearchList::initialized);
		QVERIFY(ready.wait(Wait));
		auto searched = [&search](const QString &text) {
			QSignalSpy done(search.get(), &MagicSearchList::resultsProcessed);
			search->setSearch(text);
			QStringList found;
			if (!done.wait(Wait)) return found;
			for (int row = 0; row < search->getCount(); ++row)
				found << search->getAt<FriendCore>(row)->getFullName();
			return found;
		};
		QCOMPARE(searched(QStringLiteral("zoë")), QStringList{"Zoë Martin"});
		QCOMPARE(searched(QStringLiteral("eve")), QStringList{"<b>Eve</b>"});

		// A card deleted on the server is gone after the next synchronisation; the others stay, and so does a
		// contact added here, which the server never had.
		onSdk([list] {
			auto f = sdk()->createFriend();
			f->createVcard("Local Only");
			list->addFriend(f);
		});
		mServer->removeCard("c0.vcf");
		QVERIFY(save(book.get()).success);
		names = contactNames(list);
		QCOMPARE(names.size(), 19);
		QVERIFY(!names.contains("Zoë Martin"));
		QVERIFY(names.contains("Local Only"));
		QVERIFY(names.contains("Ana Lima"));

		// A reply cut short fails and keeps what the book held.
		CuttingRelay relay(mServer->port(), 1500);
		book->setUri(QStringLiteral("http://127.0.0.1:%1/alice/book/").arg(relay.port()));
		auto cut = save(book.get());
		QVERIFY(cut.done);
		QVERIFY(!cut.success);
		QCOMPARE(contactNames(list), names);

		// So does a server that never answers, once the bound has passed (a short one: nothing comes anyway).
		boundRequests(SilentServerBoundMs);
		SilentServer silent;
		book->setUri(QStringLiteral("http://127.0.0.1:%1/alice/book/").arg(silent.port()));
		auto quiet = save(book.get());
		QVERIFY(quiet.done);
		QVERIFY(!quiet.success);
		QVERIFY2(quiet.message.contains("did not answer"), qPrintable(quiet.message));
		QCOMPARE(contactNames(list), names);
		onSdk([] { sdk()->removeAuthInfo(sdk()->findAuthInfo(Radicale::Realm, Radicale::User, "")); });
	}

	void refusedCredentialsFailWithoutThePassword_data() {
		QTest::addColumn<QString>("password");
		QTest::addColumn<QString>("realm");
		QTest::newRow("wrong password") << "Wr0ng-Secret" << Radicale::Realm;
		QTest::newRow("wrong realm") << Radicale::Password << "Other Realm";
	}
	void refusedCredentialsFailWithoutThePassword() {
		QFETCH(QString, password);
		QFETCH(QString, realm);
		auto book = newBook(QStringLiteral("Friends"), mServer->bookUri());
		giveCredentials(book.get(), password, realm);
		const auto outcome = save(book.get());
		QVERIFY(outcome.done);
		QVERIFY(!outcome.success);
		QVERIFY(!outcome.message.isEmpty());
		QVERIFY(!outcome.message.contains(password));
		QVERIFY(contactNames(listOf(book.get())).isEmpty());
		QCOMPARE(book->getSyncError(), outcome.message);
		// The book stays, as the list makes it again, telling why; given the right credentials it synchronises.
		const auto list = listOf(book.get());
		auto listed = onSdk([list] { return CarddavCore::create(list); });
		QCOMPARE(listed->getSyncError(), outcome.message);
		giveCredentials(listed.get());
		QVERIFY(save(listed.get()).success);
		QCOMPARE(listed->getSyncError(), QString());
		QVERIFY(!contactNames(list).isEmpty());
	}

	// Two servers of one realm that both take alice's password: each book's credentials go to its own server
	// only, and a save replaces only its own, not another server's nor a SIP account's of that realm and user.
	void credentialsBelongToTheirServer() {
		Radicale other(serverCards());
		QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
		onSdk([] {
			sdk()->addAuthInfo(kestrova::Factory::get()->createAuthInfo(Radicale::User, "", "sip-secret", "",
			                                                            Radicale::Realm, "sip.example.org"));
		});
		auto first = newBook(QStringLiteral("First"), mServer->bookUri());
		giveCredentials(first.get());
		QVERIFY(save(first.get()).success);
		// The same server under another host name is another server to the credentials.
		auto renamed = newBook(QStringLiteral("Renamed"), mServer->bookUri(QStringLiteral("localhost")));
		const auto refusedByName = save(renamed.get());
		QVERIFY(refusedByName.done);
		QVERIFY2(!refusedByName.success && refusedByName.message.contains("refused the credentials"),
		         qPrintable(refusedByName.message));
		renamed->remove();
		auto second = newBook(QStringLiteral("Second"), other.bookUri());
		const auto refused = save(second.get());
		QVERIFY(refused.done);
		QVERIFY2(!refused.success && refused.message.contains("refused the credentials"), qPrintable(refused.message));
		giveCredentials(second.get(), QStringLiteral("second-pw"));
		QVERIFY(!save(second.get()).success); // its own, wrong, and nobody else's
		giveCredentials(second.get());
		QVERIFY(save(second.get()).success);
		// Saved without credentials, the first book goes on with those of its own server.
		first->setUsername(QString());
		first->setPassword(QString());
		first->setRealm(QString());
		QVERIFY(save(first.get()).success);
		const auto serverOf = [](const QString &uri) {
			return QString::fromStdString(kestrova::FriendList::serverOf(uri.toStdString()));
		};
		const QMap<QString, QString> expected{{QStringLiteral("sip.example.org"), QStringLiteral("sip-secret")},
		                                      {serverOf(mServer->bookUri()), Radicale::Password},
		                                      {serverOf(other.bookUri()), Radicale::Password}};
		QCOMPARE(radicaleCredentials(), expected);
		// The last book of a server takes its password with it; another server's and the account's stay.
		// The model tells it on its own thread: counted here, where the case reads the count.
		QObject receiver;
		int removed = 0;
		const auto told = connectHandingOver(second->getModel().get(), &CarddavModel::removed, &receiver,
		                                     [&removed]() { ++removed; });
		second->remove();
		QTRY_VERIFY_WITH_TIMEOUT(removed > 0, Wait);
		QObject::disconnect(told);
		auto left = expected;
		left.remove(serverOf(other.bookUri()));
		QCOMPARE(radicaleCredentials(), left);
	}

	// A server that asks for a login, the realm left empty: the user name and password answer whatever realm it
	// names, are kept across a restart (the editor showing the user name, no realm), and a new password replaces
	// only the book's own, not a SIP account's of the same user name without a realm.
	void credentialsWithoutARealmAnswerTheServer() {
		onSdk([] {
			sdk()->addAuthInfo(
			    kestrova::Factory::get()->createAuthInfo(Radicale::User, "", "sip-secret", "", "", "sip.example.org"));
		});
		const auto accountHa1 = [] {
			return onSdk([] {
				auto info = sdk()->findAuthInfo("", Radicale::User, "sip.example.org");
				return info ? info->getHa1() : std::string();
			});
		};
		const std::string ha1 = accountHa1();
		QVERIFY(!ha1.empty());
		auto book = newBook(QStringLiteral("Any realm"), mServer->bookUri());
		giveCredentials(book.get(), Radicale::Password, QString());
		const auto first = save(book.get());
		QVERIFY2(first.success, qPrintable(first.message));
		QVERIFY(!contactNames(listOf(book.get())).isEmpty());

		book.reset();
		settleContacts();
		startContactsCore();
		auto again = onSdk([] { return CarddavCore::create(bookNamed("Any realm")); });
		QVERIFY(again);
		QCOMPARE(again->getUsername(), QString::fromLatin1(Radicale::User));
		QCOMPARE(again->getRealm(), QString());
		QCOMPARE(again->getPassword(), QString());
		const auto asShown = save(again.get());
		QVERIFY2(asShown.success, qPrintable(asShown.message));

		giveCredentials(again.get(), QStringLiteral("not-it"), QString());
		QVERIFY(!save(again.get()).success);
		giveCredentials(again.get(), Radicale::Password, QString());
		QVERIFY(save(again.get()).success);
		const QString server = QString::fromStdString(kestrova::FriendList::serverOf(mServer->bookUri().toStdString()));
		const auto held = onSdk([] {
			QStringList out;
			for (const auto &info : sdk()->getAuthInfoList())
				if (info->getUsername() == Radicale::User)
					out << QString::fromStdString(info->getDomain() + " [" + info->getRealm() + "]");
			out.sort();
			return out;
		});
		QCOMPARE(held, (QStringList{server + " []", QStringLiteral("sip.example.org []")}));
		QCOMPARE(accountHa1(), ha1);
	}

	// A password asks for the user's agreement only where it would travel unencrypted, to another machine.
	void onlyPlainHttpToAnotherMachineAsks_data() {
		QTest::addColumn<QString>("uri");
		QTest::addColumn<bool>("asks");
		QTest::newRow("loopback address") << "http://127.0.0.1:9/ab/" << false;
		QTest::newRow("loopback range") << "http://127.3.4.5:9/ab/" << false;
		QTest::newRow("localhost") << "http://LocalHost:9/ab/" << false;
		QTest::newRow("IPv6 loopback") << "http://[::1]:9/ab/" << false;
		QTest::newRow("another machine") << "http://books.example.test/ab/" << true;
		QTest::newRow("in capitals") << "HTTP://Books.Example.Test/ab/" << true;
		QTest::newRow("a name ending in localhost") << "http://localhost.example.test/ab/" << true;
		QTest::newRow("https") << "https://books.example.test/ab/" << false;
		QTest::newRow("no scheme") << "books.example.test/ab/" << false;
	}
	void onlyPlainHttpToAnotherMachineAsks() {
		QFETCH(QString, uri);
		QFETCH(bool, asks);
		auto book = newBook(QStringLiteral("Any"), uri);
		giveCredentials(book.get());
		QCOMPARE(book->needsCleartextAgreement(), asks);
		// Without a realm the password goes all the same.
		book->setRealm(QString());
		QCOMPARE(book->needsCleartextAgreement(), asks);
		// Without a password, nothing would go.
		book->setPassword(QString());
		QVERIFY(!book->needsCleartextAgreement());
	}

	// Plain http to another machine's name, carried to the server by a loopback proxy: the password is withheld
	// until the user agreed for that server; then it goes, also after a restart, without asking again.
	void aPasswordTravelsUnencryptedOnlyOnceAgreed() {
		ForwardingProxy proxy(mServer->port());
		proxy.asProxy();
		const QString uri =
		    QStringLiteral("http://books.example.test:%1/%2/book/").arg(mServer->port()).arg(Radicale::User);
		auto book = newBook(QStringLiteral("Far"), uri);
		giveCredentials(book.get());
		QVERIFY(book->needsCleartextAgreement());
		const auto withheld = save(book.get());
		QVERIFY(withheld.done);
		QVERIFY2(!withheld.success && withheld.message.contains("unencrypted"), qPrintable(withheld.message));
		QVERIFY(proxy.requests() > 0);
		QCOMPARE(proxy.authorised(), 0);

		book->agreeToCleartext();
		QVERIFY(!book->needsCleartextAgreement());
		const auto agreed = save(book.get());
		QVERIFY2(agreed.success, qPrintable(agreed.message));
		QVERIFY(proxy.authorised() > 0);
		QVERIFY(!contactNames(listOf(book.get())).isEmpty());

		book.reset();
		settleContacts();
		startContactsCore();
		auto again = onSdk([] { return CarddavCore::create(bookNamed("Far")); });
		giveCredentials(again.get());
		QVERIFY(!again->needsCleartextAgreement());
		const int before = proxy.authorised();
		QVERIFY(save(again.get()).success);
		QVERIFY(proxy.authorised() > before);
	}

	// Credentials kept by realm alone, as older versions did: the books there were keep them for their own
	// servers (one over plain http as it was); a book added later is not sent them.
	void olderCredentialsStayWithTheBooksOfTheirTime() {
		onSdk([uri = mServer->bookUri().toStdString()] {
			for (const auto &[name, address] : {std::pair<std::string, std::string>{"Old", uri},
			                                    {"Old far", "http://books.example.test:9/alice/book/"}}) {
				auto list = sdk()->createFriendList();
				list->setType(kestrova::FriendList::Type::CardDav);
				sdk()->addFriendList(list);
				list->setDisplayName(name);
				list->setUri(address);
			}
			sdk()->addAuthInfo(kestrova::Factory::get()->createAuthInfo(Radicale::User, "", Radicale::Password, "",
			                                                            Radicale::Realm, ""));
			sdk()->getConfig()->sync(); // the file the next start reads
		});
		settleContacts();
		startContactsCore();
		auto old = onSdk([] { return CarddavCore::create(bookNamed("Old")); });
		QVERIFY(old);
		QVERIFY(save(old.get()).success);
		QCOMPARE(onSdk([] { return bookNamed("Old far")->getCleartextServer(); }),
		         std::string("http://books.example.test:9"));
		QVERIFY(!radicaleCredentials().contains(QString()));

		Radicale other(serverCards());
		QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
		auto added = newBook(QStringLiteral("New"), other.bookUri());
		QVERIFY(!save(added.get()).success);
	}

	void credentialsNeverFollowARedirectToAnotherHost() {
		// The server takes the credentials of its realm, then sends the book to another host: not followed.
		SilentServer elsewhere;
		RedirectingServer server(Radicale::Realm, QStringLiteral("http://localhost:%1/alice/book/").arg(elsewhere.port()));
		auto book = newBook(QStringLiteral("Moved"), QStringLiteral("http://127.0.0.1:%1/alice/book/").arg(server.port()));
		giveCredentials(book.get());
		const auto outcome = save(book.get());
		QVERIFY(outcome.done);
		QVERIFY(!outcome.success);
		QVERIFY2(outcome.message.contains("another host"), qPrintable(outcome.message));
		QCOMPARE(server.authorised(), 1);
		settleContacts();
		QCOMPARE(elsewhere.connections(), 0);
		onSdk([] { sdk()->removeAuthInfo(sdk()->findAuthInfo(Radicale::Realm, Radicale::User, "")); });
	}

	void certificatesAreVerified_data() {
		QTest::addColumn<int>("tls");
		QTest::addColumn<bool>("success");
		QTest::newRow("the test authority's") << int(Radicale::Tls::Authority) << true;
		QTest::newRow("another name's") << int(Radicale::Tls::OtherName) << false;
	}
	void certificatesAreVerified() {
		QFETCH(int, tls);
		QFETCH(bool, success);
		Radicale server(serverCards(), Radicale::Tls(tls));
		QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
		const auto before = onSdk([] { return sdk()->getRootCa(); });
		onSdk([] { sdk()->setRootCa(carddavData("ca.pem").toStdString()); });
		auto book = newBook(QStringLiteral("Secure"), server.bookUri());
		giveCredentials(book.get());
		const auto outcome = save(book.get());
		onSdk([before] { sdk()->setRootCa(before); });
		QVERIFY(outcome.done);
		QVERIFY2(outcome.success == success, qPrintable(outcome.message));
		QCOMPARE(contactNames(listOf(book.get())).size(), success ? 19 : 0);
		onSdk([] { sdk()->removeAuthInfo(sdk()->findAuthInfo(Radicale::Realm, Radicale::User, "")); });
	}

	void theListForNewContactsFollowsItsBook() {
		auto a = newBook(QStringLiteral("A"), mServer->bookUri());
		giveCredentials(a.get());
		a->setStoreNewFriendsInIt(true);
		QVERIFY(save(a.get()).success);
		QCOMPARE(newContactsList(), QStringLiteral("A"));
		// Another book saved without the role leaves it where it is.
		auto b = newBook(QStringLiteral("B"), mServer->bookUri());
		QVERIFY(save(b.get()).success);
		QCOMPARE(newContactsList(), QStringLiteral("A"));
		// Renamed, the book keeps its role under its new name.
		a->setDisplayName(QStringLiteral("A2"));
		QVERIFY(save(a.get()).success);
		QCOMPARE(newContactsList(), QStringLiteral("A2"));
		QVERIFY(onSdk([model = a->getModel()] { return model->getStoreNewFriendsInIt(); }));
		a->setStoreNewFriendsInIt(false);
		QVERIFY(save(a.get()).success);
		QCOMPARE(newContactsList(), QString());
		// A failed synchronisation changes nothing.
		a->setStoreNewFriendsInIt(true);
		giveCredentials(a.get(), QStringLiteral("not-it"));
		const auto failed = save(a.get());
		QVERIFY(failed.done);
		QVERIFY(!failed.success);
		QCOMPARE(newContactsList(), QString());
		onSdk([] { sdk()->removeAuthInfo(sdk()->findAuthInfo(Radicale::Realm, Radicale::User, "")); });
	}

	void aStatusOnTheWayKeepsTheModelListening() {
		boundRequests(SilentServerBoundMs);
		SilentServer silent;
		auto book = newBook(QStringLiteral("Quiet"), QStringLiteral("http://127.0.0.1:%1/").arg(silent.port()));
		QSignalSpy saved(book.get(), &CarddavCore::saved);
		book->save();
		const auto list = listOf(book.get());
		onSdk([model = book->getModel(), list] {
			model->onSyncStatusChanged(list, kestrova::FriendList::SyncStatus::Started, "on its way");
			model->onSyncStatusChanged(list, kestrova::FriendList::SyncStatus(7), "unknown");
		});
		QCoreApplication::processEvents();
		QCOMPARE(saved.count(), 0);
		// The exchange's own end still reaches it, once.
		QVERIFY(saved.wait(Wait));
		QCOMPARE(saved.first().at(0).toBool(), false);
		settleContacts();
		QCOMPARE(saved.count(), 1);
	}

	void aDroppedCoreLetsItsModelGo() {
		SilentServer silent;
		auto book = newBook(QStringLiteral("Dropped"), QStringLiteral("http://127.0.0.1:%1/").arg(silent.port()));
		book->save();
		const auto list = listOf(book.get());
		QVERIFY(list);
		// The model listens to its list while the exchange runs: its registration holds it.
		std::weak_ptr<CarddavModel> model = book->getModel();
		book.reset();
		QTRY_VERIFY_WITH_TIMEOUT(
		    [&] {
			    settleContacts();
			    return onSdk([model] { return model.expired(); });
		    }(),
		    Wait);
	}

	void aBookAndItsContactsOutliveARestart() {
		auto book = newBook(QStringLiteral("Kept"), mServer->bookUri());
		giveCredentials(book.get());
		QVERIFY(save(book.get()).success);
		const int count = contactNames(listOf(book.get())).size();
		QVERIFY(count > 0);
		book.reset();
		settleContacts();
		startContactsCore();
		const auto found = onSdk([] {
			QStringList names;
			QString uri;
			for (const auto &list : sdk()->getFriendsLists())
				if (list->getType() == kestrova::FriendList::Type::CardDav && list->getDisplayName() == "Kept") {
					uri = QString::fromStdString(list->getUri());
					for (const auto &f : list->getFriends())
						names << QString::fromStdString(f->getName());
				}
			return qMakePair(uri, names);
		});
		QCOMPARE(found.first, mServer->bookUri());
		QCOMPARE(found.second.size(), count);
		QVERIFY(found.second.contains("<b>Eve</b>"));
		// The credentials came back too: the editor shows the user name and realm (never the password), and the
		// book saved again as shown synchronises with the stored password.
		auto again = onSdk([] {
			for (const auto &list : sdk()->getFriendsLists())
				if (list->getDisplayName() == "Kept") return CarddavCore::create(list);
			return QSharedPointer<CarddavCore>();
		});
		QVERIFY(again);
		QCOMPARE(again->getUsername(), QString::fromLatin1(Radicale::User));
		QCOMPARE(again->getRealm(), QString::fromLatin1(Radicale::Realm));
		QCOMPARE(again->getPassword(), QString());
		QVERIFY(save(again.get()).success);
		QVERIFY(onSdk([] {
			auto kept = sdk()->findAuthInfo(Radicale::Realm, Radicale::User, "");
			return kept && !kept->getPassword().empty();
		}));
		onSdk([] { sdk()->removeAuthInfo(sdk()->findAuthInfo(Radicale::Realm, Radicale::User, "")); });
	}
};

// With the application's settings: the contact lists hear of a synchronisation before its book does, and only of
// one that succeeded.
class CarddavSettingsSignalTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	std::unique_ptr<Radicale> mServer;

private slots:
	void initTestCase() {
		mSelf = startApplication();
		QVERIFY(mSelf);
		QVERIFY(App::instance()->getSettings());
		mServer = std::make_unique<Radicale>(serverCards());
		QVERIFY2(mServer->error().isEmpty(), qPrintable(mServer->error()));
	}
	void cleanupTestCase() {
		onSdk([] {
			for (const auto &list : sdk()->getFriendsLists())
				if (list->getType() == kestrova::FriendList::Type::CardDav) sdk()->removeFriendList(list);
			if (auto info = sdk()->findAuthInfo(Radicale::Realm, Radicale::User, "")) sdk()->removeAuthInfo(info);
		});
		settleContacts();
		mServer.reset();
	}

	void successIsToldToTheSettingsFirst_data() {
		QTest::addColumn<QString>("password");
		QTest::addColumn<QStringList>("heard");
		QTest::newRow("success") << QString(Radicale::Password) << QStringList{"synchronized", "saved(true)"};
		QTest::newRow("failure") << QStringLiteral("n0t-the-one") << QStringList{"saved(false)"};
	}
	void successIsToldToTheSettingsFirst() {
		QFETCH(QString, password);
		QFETCH(QStringList, heard);
		auto book = newBook(QStringLiteral("Told"), mServer->bookUri());
		giveCredentials(book.get(), password);
		QStringList order;
		connect(App::instance()->getSettings().get(), &SettingsCore::cardDAVAddressBookSynchronized, book.get(),
		        [&order]() { order << "synchronized"; });
		connect(book.get(), &CarddavCore::saved, book.get(),
		        [&order](bool success) { order << (success ? "saved(true)" : "saved(false)"); });
		QVERIFY(save(book.get()).done);
		settleContacts();
		QCOMPARE(order, heard);
	}
};

KV_TEST(CarddavModelTest)
KV_TEST(CarddavSettingsSignalTest)
#include "tst_CarddavModel.moc"
