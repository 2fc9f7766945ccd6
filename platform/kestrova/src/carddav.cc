// The CardDAV client of the address books: a collection is asked whether it is an address book (PROPFIND), then for
// all its cards (REPORT addressbook-query), over HTTP or HTTPS, on a thread of its own. The server's challenge is
// answered with the core's credentials of that server (scheme, host and port) and its realm (those of no realm
// answer any), once per request, and over plain http to another machine only once the user agreed to it for that
// server; a redirect is followed only to the same scheme, host and port; a certificate the system or the core's root
// authority does not vouch for ends the exchange. Only a complete answer replaces the contacts that came from the
// server.
#include "carddav.hh"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "kestrova/address.hh"
#include "kestrova/auth_info.hh"
#include "kestrova/config.hh"
#include "kestrova/core.hh"
#include "kestrova/friend.hh"
#include "private.hh"

namespace kestrova::detail {

namespace {

const char *const DavNs = "DAV:";
const char *const CardDavNs = "urn:ietf:params:xml:ns:carddav";
// The property that ties a contact to its card on the server; written by this layer only.
const std::string HrefProperty = "X-KESTROVA-CARDDAV-HREF";
constexpr qint64 MaxAnswerBytes = 64 * 1024 * 1024;
// What a reply may hold before it is read: the server waits while the cards are read.
constexpr qint64 ReadBufferBytes = 256 * 1024;
constexpr int MaxRedirects = 3;

struct Credential {
	std::string username, password, realm;
};

struct Request {
	std::string uri;
	// Those of the book's server only.
	std::vector<Credential> credentials;
	// Plain http to another machine, and whether the user agreed to send the password there.
	bool cleartext = false, cleartextAgreed = false;
	std::string rootCa;
	int timeoutMs = 30000;
};

struct Outcome {
	bool ok = false;
	std::string message;
	CardDavAnswer answer;
};

std::string lower(std::string text) {
	std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
	return text;
}

QString shown(const QUrl &url) {
	return url.toDisplayString(QUrl::RemoveUserInfo);
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
	return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
	       a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
	       a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

class CardDavSyncs {
public:
	std::mutex mutex;
	std::vector<std::function<void()>> finished; // under the mutex
	std::vector<QThread *> threads;              // the core's thread only
	std::atomic<bool> stopping{false};

	void post(std::function<void()> fn) {
		std::lock_guard<std::mutex> lock(mutex);
		finished.push_back(std::move(fn));
	}
	std::vector<std::function<void()>> take() {
		std::lock_guard<std::mutex> lock(mutex);
		return std::exchange(finished, {});
	}
	void reap(bool all) {
		for (auto it = threads.begin(); it != threads.end();) {
			if (all || (*it)->isFinished()) {
				(*it)->wait();
				delete *it;
				it = threads.erase(it);
			} else ++it;
		}
	}
};

namespace {

// Reads one reply of the exchange to its end, inside a loop of this thread; false, with a reason, when it ends
// in a network error, in no answer within the bound, or when the core stops.
class Exchange {
public:
	Exchange(const Request &request, std::atomic<bool> &stopping) : mRequest(request), mStopping(stopping) {
		mNam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
		mNam.setAutoDeleteReplies(false);
		QObject::connect(&mNam, &QNetworkAccessManager::authenticationRequired,
		                 [this](QNetworkReply *reply, QAuthenticator *authenticator) { answer(reply, authenticator); });
		mSsl = QSslConfiguration::defaultConfiguration();
		mSsl.setPeerVerifyMode(QSslSocket::VerifyPeer);
		if (!request.rootCa.empty()) {
			const auto authorities = QSslCertificate::fromPath(QString::fromStdString(request.rootCa));
			if (!authorities.isEmpty()) mSsl.addCaCertificates(authorities);
		}
	}

	// Status of the reply to the method at the URL, following redirects on the same origin; the body of a
	// multistatus reply goes to the reader as it arrives.
	bool send(const QByteArray &method,
	          QUrl url,
	          const QByteArray &depth,
	          const QByteArray &body,
	          int &status,
	          MultistatusReader &answer,
	          std::string &error) {
		const QUrl origin = url;
		for (int redirects = 0;; ++redirects) {
			QNetworkRequest request(url);
			request.setSslConfiguration(mSsl);
			request.setTransferTimeout(mRequest.timeoutMs);
			request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml; charset=utf-8"));
			request.setRawHeader("Depth", depth);
			request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
			std::unique_ptr<QNetworkReply> reply(mNam.sendCustomRequest(request, method, body));
			reply->setReadBufferSize(ReadBufferBytes);
			mAnswered[reply.get()] = 0;
			// Any other body (a redirect's, an error page) is read and let go.
			const auto read = [&answer, r = reply.get()]() {
				const bool listing = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 207;
				// In pieces: what is read is let go of as it goes.
				while (r->bytesAvailable() > 0) {
					const QByteArray bytes = r->read(ReadBufferBytes);
					if (bytes.isEmpty()) break;
					if (listing) answer.feed(std::string_view(bytes.constData(), size_t(bytes.size())));
				}
			};
			if (!wait(reply.get(), read, error)) return false;
			mAnswered.erase(reply.get());
			status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
			if (status >= 300 && status < 400) {
				const QUrl target =
				    url.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
				if (!target.isValid() || !sameOrigin(origin, target)) {
					error = "The server sent the address book to " + shown(target).toStdString() +
					        ", another host: not followed.";
					return false;
				}
				if (redirects >= MaxRedirects) {
					error = "The server redirected the address book too many times.";
					return false;
				}
				url = target;
				continue;
			}
			read();
			return true;
		}
	}

private:
	bool wait(QNetworkReply *reply, const std::function<void()> &read, std::string &error) {
		QEventLoop loop;
		bool tooLarge = false;
		QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
		QObject::connect(reply, &QNetworkReply::readyRead, &loop, read);
		QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [reply, &tooLarge](qint64 received, qint64) {
			if (received > MaxAnswerBytes) {
				tooLarge = true;
				reply->abort();
			}
		});
		QTimer watch;
		watch.setInterval(50);
		QObject::connect(&watch, &QTimer::timeout, &loop, [this, reply]() {
			if (mStopping.load()) reply->abort();
		});
		watch.start();
		if (!reply->isFinished()) loop.exec();
		if (mStopping.load()) {
			error = "The synchronisation was stopped.";
			return false;
		}
		if (tooLarge) {
			error = "The server's answer is too large.";
			return false;
		}
		const auto code = reply->error();
		if (code == QNetworkReply::NoError) return true;
		const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
		if ((code == QNetworkReply::AuthenticationRequiredError || status == 401) && mWithheld)
			error = "The server asks for the password over an unencrypted connection (" +
			        shown(reply->url()).toStdString() + "): it was not sent without the user's agreement.";
		else if (code == QNetworkReply::AuthenticationRequiredError || status == 401)
			error = "The server refused the credentials of the address book (" + shown(reply->url()).toStdString() + ").";
		else if (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError)
			error = "The server did not answer within " + std::to_string(mRequest.timeoutMs / 1000) + " s.";
		else if (code == QNetworkReply::SslHandshakeFailedError)
			error = "The server's certificate could not be verified: " + reply->errorString().toStdString();
		else if (status >= 300 && status < 400) return true; // a redirect, judged by the caller
		else if (status != 0)
			error = "The server answered " + std::to_string(status) + " for " + shown(reply->url()).toStdString() + ".";
		else error = "The server could not be reached: " + reply->errorString().toStdString();
		return false;
	}

	void answer(QNetworkReply *reply, QAuthenticator *authenticator) {
		// Once per request: a second challenge means the credentials were refused.
		auto it = mAnswered.find(reply);
		if (it == mAnswered.end() || it->second++ > 0) return;
		const std::string realm = authenticator->realm().toStdString();
		const std::string wantedUser = QUrl(QString::fromStdString(mRequest.uri)).userName().toStdString();
		// Those of the challenge's realm first, then those given without a realm, which answer any.
		const Credential *chosen = nullptr;
		for (const bool anyRealm : {false, true}) {
			for (const auto &credential : mRequest.credentials) {
				if (anyRealm ? !credential.realm.empty() : credential.realm != realm) continue;
				if (!wantedUser.empty() && credential.username != wantedUser) continue;
				chosen = &credential;
				break;
			}
			if (chosen) break;
		}
		if (!chosen) return;
		if (mRequest.cleartext && !mRequest.cleartextAgreed) {
			mWithheld = true;
			return;
		}
		authenticator->setUser(QString::fromStdString(chosen->username));
		authenticator->setPassword(QString::fromStdString(chosen->password));
	}

	const Request &mRequest;
	std::atomic<bool> &mStopping;
	QNetworkAccessManager mNam;
	QSslConfiguration mSsl;
	std::map<QNetworkReply *, int> mAnswered;
	bool mWithheld = false;
};

const QByteArray PropfindBody = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/><D:displayname/></D:prop></D:propfind>");
const QByteArray ReportBody = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<C:addressbook-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
    "<D:prop><D:getetag/><C:address-data/></D:prop></C:addressbook-query>");

Outcome fetch(const Request &request, std::atomic<bool> &stopping) {
	Outcome outcome;
	QUrl url(QString::fromStdString(request.uri));
	if (!url.isValid() || url.host().isEmpty()) {
		outcome.message = "The address of the address book is not valid.";
		return outcome;
	}
	url.setScheme(url.scheme().toLower());
	Exchange exchange(request, stopping);
	int status = 0;
	MultistatusReader listing;
	if (!exchange.send("PROPFIND", url, "0", PropfindBody, status, listing, outcome.message)) return outcome;
	CardDavAnswer collection;
	std::string error;
	if (status != 207 || !listing.finish(collection, error)) {
		outcome.message = status != 207 ? "The server answered " + std::to_string(status) + " instead of a listing."
		                                : "The server's listing is incomplete: " + error;
		return outcome;
	}
	if (!collection.isAddressBook) {
		outcome.message = "The address is not that of an address book.";
		return outcome;
	}
	MultistatusReader cards;
	if (!exchange.send("REPORT", url, "1", ReportBody, status, cards, outcome.message)) return outcome;
	if (status != 207 || !cards.finish(outcome.answer, error)) {
		outcome.message = status != 207 ? "The server answered " + std::to_string(status) + " instead of the cards."
		                                : "The server's answer is incomplete: " + error;
		outcome.answer = {};
		return outcome;
	}
	outcome.ok = true;
	outcome.message = "Synchronised " + std::to_string(outcome.answer.cards.size()) + " contacts";
	if (outcome.answer.unreadable > 0)
		outcome.message += ", " + std::to_string(outcome.answer.unreadable) + " unreadable cards skipped";
	outcome.message += ".";
	return outcome;
}

std::string hrefOf(const Friend &f) {
	const std::string prefix = HrefProperty + ":";
	for (const auto &line : f.priv()->otherProperties())
		if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
	return {};
}

void tell(const std::shared_ptr<FriendList> &list, FriendList::SyncStatus status, const std::string &message) {
	auto listeners = list->priv()->listeners;
	for (const auto &l : listeners)
		l->onSyncStatusChanged(list, status, message);
}

// On the core's thread: the server's cards become the list's contacts that came from the server; those added
// here and never sent stay.
void apply(const std::shared_ptr<FriendList> &list, CardDavAnswer &answer, const std::shared_ptr<Core> &core) {
	std::map<std::string, std::shared_ptr<Friend>> known;
	for (const auto &f : list->getFriends())
		if (auto href = hrefOf(*f); !href.empty()) known.emplace(href, f);
	std::vector<std::pair<std::shared_ptr<Friend>, int>> changes; // 0 created, 1 updated, 2 deleted
	const auto take = [&](CardDavCard &card) {
		auto &other = card.fields.otherLines;
		other.erase(std::remove_if(other.begin(), other.end(),
		                           [](const std::string &line) {
			                           return lower(line.substr(0, HrefProperty.size())) == lower(HrefProperty);
		                           }),
		            other.end());
		other.push_back(HrefProperty + ":" + card.href);
		auto it = known.find(card.href);
		if (it != known.end()) {
			auto f = it->second;
			known.erase(it);
			if (detail::writeVcard4(*f->priv()) == writeVcard4(card.fields)) return;
			f->edit();
			applyVcard(*f->priv(), std::move(card.fields));
			if (auto vcard = f->getVcard()) vcard->setFullName(f->priv()->name);
			if (f->done() == 0) changes.emplace_back(f, 1);
			return;
		}
		auto f = core->createFriend();
		applyVcard(*f->priv(), std::move(card.fields));
		f->createVcard(f->priv()->name);
		if (list->addFriend(f) == FriendList::Status::Ok) changes.emplace_back(f, 0);
		else sdkLog(LogLevel::Warning, "carddav: a card of " + list->getDisplayName() + " was not kept");
	};
	// Each card is let go once its contact has it: the answer and the contacts are not both held whole.
	for (auto &card : answer.cards) {
		take(card);
		card = CardDavCard();
	}
	answer.cards = {};
	for (const auto &[href, f] : known)
		if (list->removeFriend(f) == FriendList::Status::Ok) changes.emplace_back(f, 2);
	auto listeners = list->priv()->listeners;
	for (const auto &[f, kind] : changes)
		for (const auto &l : listeners) {
			if (kind == 0) l->onContactCreated(list, f);
			else if (kind == 1) l->onContactUpdated(list, f, f);
			else l->onContactDeleted(list, f);
		}
}

} // namespace

void bindOldCardDavCredentials(Core &core) {
	auto &c = *core.priv();
	// Asked at every start: the contacts are read only when there are such credentials.
	const auto isOld = [](const std::shared_ptr<AuthInfo> &info) {
		return !info->getRealm().empty() && info->getDomain().empty() && !info->getPassword().empty();
	};
	if (std::none_of(c.authInfos.begin(), c.authInfos.end(), isOld)) return;
	std::vector<std::shared_ptr<FriendList>> books;
	for (const auto &list : c.contactLists())
		if (list->getType() == FriendList::Type::CardDav && !FriendList::serverOf(list->getUri()).empty())
			books.push_back(list);
	// Until a book can take them they stay as they are, and go to no server.
	if (books.empty()) return;
	bool changed = false;
	for (const auto &old : std::vector<std::shared_ptr<AuthInfo>>(c.authInfos)) {
		if (!isOld(old)) continue;
		// Once the password went to every server of its realm: the servers of the books of that time keep it.
		for (const auto &book : books) {
			const std::string server = FriendList::serverOf(book->getUri());
			const bool known = std::any_of(c.authInfos.begin(), c.authInfos.end(), [&](const auto &info) {
				return info->getUsername() == old->getUsername() && info->getRealm() == old->getRealm() &&
				       info->getDomain() == server;
			});
			if (!known) {
				auto bound = old->clone();
				bound->setDomain(server);
				c.authInfos.push_back(bound);
			}
			if (FriendList::isCleartext(book->getUri()) && book->getCleartextServer().empty()) {
				book->setCleartextServer(server);
				sdkLog(LogLevel::Warning, "carddav: the password of " + book->getDisplayName() + " goes to " + server +
				                              " unencrypted, as it did before");
			}
		}
		c.authInfos.erase(std::remove(c.authInfos.begin(), c.authInfos.end(), old), c.authInfos.end());
		sdkLog(LogLevel::Message, "carddav: the credentials of " + old->getUsername() + " in realm " + old->getRealm() +
		                              " now belong to the servers of " + std::to_string(books.size()) +
		                              " address books");
		changed = true;
	}
	if (changed) c.saveAuthInfos();
}

bool isHttpUri(const std::string &uri) {
	const std::string head = lower(uri.substr(0, 8));
	return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

struct MultistatusReader::State {
	QXmlStreamReader xml;
	size_t slice = MultistatusReader::DefaultSlice;
	QByteArray pending; // fewer bytes than a slice
	CardDavAnswer answer;
	std::string error;
	size_t dropped = 0;
	bool failed = false, root = false, closed = false;
	int depth = 0;
	// Inside a response: its href and the cards and types of its successful property groups.
	QString href, status, data;
	bool inResponse = false, inPropstat = false, inResourceType = false, groupIsBook = false, responseIsBook = false;
	std::vector<std::string> groupCards, responseCards;
	// The element whose text is being read (its text and that of its children), and its depth.
	QString *capture = nullptr;
	int captureDepth = 0;

	void fail(std::string why) {
		failed = true;
		error = std::move(why);
		answer = CardDavAnswer();
	}

	void startCapture(QString *into) {
		into->clear();
		capture = into;
		captureDepth = depth;
	}

	// What the reader holds so far, as far as it goes.
	void parse() {
		while (!failed) {
			const auto token = xml.readNext();
			if (token == QXmlStreamReader::Invalid) {
				// More bytes are to come; an error is final.
				if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) fail(xml.errorString().toStdString());
				return;
			}
			if (token == QXmlStreamReader::StartElement) start();
			else if (token == QXmlStreamReader::EndElement) end();
			else if (token == QXmlStreamReader::Characters && capture) capture->append(xml.text());
			else if (token == QXmlStreamReader::EndDocument) return;
		}
	}

	void start() {
		++depth;
		if (capture) return;
		const auto ns = xml.namespaceUri();
		const auto name = xml.name();
		if (depth == 1) {
			if (ns != QLatin1String(DavNs) || name != QLatin1String("multistatus"))
				fail("the answer is no multistatus");
			root = true;
		} else if (ns == QLatin1String(DavNs) && name == QLatin1String("response") && depth == 2) {
			inResponse = true;
			href.clear();
			responseCards.clear();
			responseIsBook = false;
		} else if (inResponse && ns == QLatin1String(DavNs) && name == QLatin1String("href") && depth == 3) {
			startCapture(&href);
		} else if (inResponse && ns == QLatin1String(DavNs) && name == QLatin1String("propstat")) {
			inPropstat = true;
			status.clear();
			groupCards.clear();
			groupIsBook = false;
		} else if (inPropstat && ns == QLatin1String(DavNs) && name == QLatin1String("status")) {
			startCapture(&status);
		} else if (inPropstat && ns == QLatin1String(DavNs) && name == QLatin1String("resourcetype")) {
			inResourceType = true;
		} else if (inResourceType && ns == QLatin1String(CardDavNs) && name == QLatin1String("addressbook")) {
			groupIsBook = true;
		} else if (inPropstat && ns == QLatin1String(CardDavNs) && name == QLatin1String("address-data")) {
			startCapture(&data);
		}
	}

	void end() {
		const int ended = depth--;
		if (capture) {
			if (ended != captureDepth) return;
			if (capture == &href) href = href.trimmed();
			else if (capture == &data) {
				if (!data.trimmed().isEmpty()) groupCards.push_back(data.toStdString());
				data = QString();
			}
			capture = nullptr;
			return;
		}
		const auto ns = xml.namespaceUri();
		const auto name = xml.name();
		if (ended == 1) closed = true;
		else if (ns == QLatin1String(DavNs) && name == QLatin1String("resourcetype")) inResourceType = false;
		else if (ns == QLatin1String(DavNs) && name == QLatin1String("propstat") && inPropstat) {
			inPropstat = false;
			// "HTTP/1.1 200 OK": only the successful groups count.
			const auto parts = status.simplified().split(QLatin1Char(' '));
			if (parts.size() >= 2 && parts.at(1) == QLatin1String("200")) {
				responseIsBook = responseIsBook || groupIsBook;
				for (auto &card : groupCards)
					responseCards.push_back(std::move(card));
			}
			groupCards.clear();
		} else if (ns == QLatin1String(DavNs) && name == QLatin1String("response") && ended == 2) {
			inResponse = false;
			answer.isAddressBook = answer.isAddressBook || responseIsBook;
			readCards();
		}
	}

	void readCards() {
		const std::string at = href.toStdString();
		for (const auto &text : responseCards) {
			if (at.empty()) {
				++answer.unreadable;
				sdkLog(LogLevel::Warning, "carddav: a card is skipped: it has no address");
				continue;
			}
			auto body = readVcards(text);
			if (body.cards.empty() && body.refused == 0) {
				++answer.unreadable;
				sdkLog(LogLevel::Warning, "carddav: the card at " + at + " is skipped: it holds no card");
				continue;
			}
			answer.unreadable += body.refused;
			if (!body.problems.empty())
				sdkLog(LogLevel::Warning,
				       "carddav: the card at " + at + ": " + body.problems.front() +
				           (body.problems.size() > 1
				                ? " (and " + std::to_string(body.problems.size() - 1) + " more)"
				                : std::string()));
			// More than one card at one address: each keeps a place of its own, in their order.
			for (size_t i = 0; i < body.cards.size(); ++i) {
				CardDavCard card;
				card.href = i == 0 ? at : at + "#" + std::to_string(i + 1);
				card.fields = std::move(body.cards[i]);
				answer.cards.push_back(std::move(card));
			}
		}
		responseCards.clear();
	}
};

MultistatusReader::MultistatusReader(size_t slice) : d(std::make_unique<State>()) {
	d->slice = std::max<size_t>(slice, 1);
}

MultistatusReader::~MultistatusReader() = default;

void MultistatusReader::feed(std::string_view bytes) {
	// The XML reader turns all it was given into text at once: it is given a slice at a time.
	for (const char c : bytes) {
		if (d->failed) return;
		const auto b = static_cast<unsigned char>(c);
		if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
			++d->dropped;
			continue;
		}
		d->pending.append(c);
		if (size_t(d->pending.size()) < d->slice) continue;
		d->xml.addData(std::exchange(d->pending, QByteArray()));
		d->parse();
	}
}

bool MultistatusReader::finish(CardDavAnswer &answer, std::string &error) {
	if (!d->failed) {
		d->xml.addData(std::exchange(d->pending, QByteArray()));
		d->parse();
	}
	if (!d->failed && (!d->root || !d->closed)) d->fail("the answer ends before its end");
	if (d->failed) {
		error = d->error;
		answer = CardDavAnswer();
		return false;
	}
	if (d->dropped > 0)
		sdkLog(LogLevel::Warning,
		       "carddav: " + std::to_string(d->dropped) + " control characters of the answer were left out");
	answer = std::move(d->answer);
	d->answer = CardDavAnswer();
	return true;
}

size_t MultistatusReader::droppedControls() const {
	return d->dropped;
}

bool readMultistatus(std::string_view body, CardDavAnswer &answer, std::string &error) {
	MultistatusReader reader;
	reader.feed(body);
	return reader.finish(answer, error);
}

void stopCardDavSyncs(const std::shared_ptr<CardDavSyncs> &syncs) {
	if (!syncs) return;
	syncs->stopping = true;
	syncs->reap(true);
	syncs->take(); // their endings are not heard
	syncs->stopping = false;
}

void deliverCardDavResults(const std::shared_ptr<CardDavSyncs> &syncs) {
	if (!syncs) return;
	for (auto &fn : syncs->take())
		fn();
	syncs->reap(false);
}

void startCardDavSync(Core &core, const std::shared_ptr<FriendList> &list) {
	auto &c = *core.priv();
	if (!c.carddav) c.carddav = std::make_shared<CardDavSyncs>();
	auto syncs = c.carddav;
	auto request = std::make_shared<Request>();
	request->uri = list->getUri();
	const std::string server = FriendList::serverOf(request->uri);
	for (const auto &info : c.authInfos)
		if (info && !info->getPassword().empty() && !server.empty() && info->getDomain() == server)
			request->credentials.push_back({info->getUsername(), info->getPassword(), info->getRealm()});
	request->cleartext = FriendList::isCleartext(request->uri);
	request->cleartextAgreed = !server.empty() && list->getCleartextServer() == server;
	request->rootCa = core.getRootCa();
	request->timeoutMs = std::max(100, c.config->getInt("carddav", "timeout_ms", 30000));
	sdkLog(LogLevel::Message, "carddav: synchronising " + list->getDisplayName() + " with " +
	                              QUrl(QString::fromStdString(request->uri)).toDisplayString(QUrl::RemoveUserInfo).toStdString());
	std::weak_ptr<FriendList> weakList = list;
	std::weak_ptr<Core> weakCore = c.self;
	c.post([weakList]() {
		if (auto l = weakList.lock()) tell(l, FriendList::SyncStatus::Started, "Synchronisation started");
	});
	CardDavSyncs *raw = syncs.get(); // joined before it goes
	QThread *thread = QThread::create([raw, request, weakList, weakCore]() {
		auto outcome = std::make_shared<Outcome>(fetch(*request, raw->stopping));
		raw->post([outcome, weakList, weakCore]() {
			auto l = weakList.lock();
			auto core = weakCore.lock();
			if (!l || !core) return;
			if (!outcome->ok) {
				sdkLog(LogLevel::Warning, "carddav: " + l->getDisplayName() + ": " + outcome->message);
				l->priv()->syncError = outcome->message;
				tell(l, FriendList::SyncStatus::Failure, outcome->message);
				return;
			}
			l->priv()->syncError.clear();
			apply(l, outcome->answer, core);
			tell(l, FriendList::SyncStatus::Successful, outcome->message);
		});
	});
	thread->setObjectName(QStringLiteral("carddav"));
	syncs->threads.push_back(thread);
	thread->start();
}

} // namespace kestrova::detail

namespace kestrova {

std::string FriendList::serverOf(const std::string &uri) {
	const QUrl url(QString::fromStdString(uri));
	const QString scheme = url.scheme().toLower();
	if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return {};
	const QString host = url.host(QUrl::FullyEncoded).toLower();
	if (host.isEmpty()) return {};
	const QString written = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
	const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
	return (scheme + QLatin1String("://") + written + QLatin1Char(':') + QString::number(port)).toStdString();
}

bool FriendList::isCleartext(const std::string &uri) {
	const QUrl url(QString::fromStdString(uri));
	if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) return false;
	// Judged by what was written, never by what a name resolves to.
	const QString host = url.host();
	if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return false;
	QHostAddress address;
	return !(address.setAddress(host) && address.isLoopback());
}

} // namespace kestrova
