// SIP addresses by RFC 3261's grammar: what parse() reads from valid texts, what it refuses, and that what
// asString() writes reads back to the same address, over tables and over random addresses built from the grammar.
#include <QTest>
#include <kestrova/address.hh>
#include <random>

#include "TestRegistry.hpp"

using namespace kestrova;

namespace {

std::string bytes(const QByteArray &text) {
	return std::string(text.constData(), size_t(text.size()));
}

// "name=value" or "name" for each parameter, in the map's order.
QByteArrayList listed(const std::map<std::string, std::string> &params) {
	QByteArrayList out;
	for (const auto &[name, value] : params)
		out << QByteArray::fromStdString(value.empty() ? name : name + "=" + value);
	return out;
}
QByteArrayList listed(const std::vector<std::pair<std::string, std::string>> &headers) {
	QByteArrayList out;
	for (const auto &[name, value] : headers)
		out << QByteArray::fromStdString(name + "=" + value);
	return out;
}

// Random addresses built from the grammar: the parts they must give, and one of the many texts that write them.
class AddressMaker {
public:
	explicit AddressMaker(uint32_t seed) : mRandom(seed) {
	}

	struct Made {
		std::string text;
		std::string displayName, scheme, user, host;
		int port = 0;
		std::map<std::string, std::string> params, headerParams;
		std::vector<std::pair<std::string, std::string>> headers;
	};

	Made make() {
		Made m;
		const bool nameAddr = chance(2);
		if (nameAddr && chance(3)) m.text += blanks(0, 2);
		m.scheme = chance(4) ? "sip" : "sips";
		std::string uri = randomCase(m.scheme) + ":";
		if (chance(5)) {
			m.user = randomBytes(1, 12, UserChars);
			uri += written(m.user, UserChars);
			// A password is read and dropped.
			if (chance(4) == 0) uri += ":" + written(randomBytes(0, 6, PasswordChars), PasswordChars);
			uri += "@";
		}
		uri += host(m.host);
		if (chance(3) == 0) {
			m.port = int(number(1, 65535));
			uri += ":" + std::to_string(m.port);
		}
		for (int i = int(number(0, 3)); i > 0; --i) {
			std::string name = randomBytes(1, 8, ParamChars);
			std::string value = chance(3) == 0 ? std::string() : randomBytes(1, 10, ParamChars);
			uri += ";" + written(name, ParamChars) + (value.empty() ? "" : "=" + written(value, ParamChars));
			m.params[lower(name)] = value;
		}
		for (int i = chance(3) == 0 ? int(number(1, 2)) : 0; i > 0; --i) {
			std::string name = randomBytes(1, 8, HeaderChars);
			std::string value = randomBytes(0, 10, HeaderChars);
			uri += (m.headers.empty() ? "?" : "&") + written(name, HeaderChars) + "=" + written(value, HeaderChars);
			m.headers.emplace_back(name, value);
		}
		if (!nameAddr) {
			m.text += uri;
			return m;
		}
		switch (number(0, 2)) {
			case 0:
				break;
			case 1:
				m.text += quoted(m.displayName) + blanks(0, 2);
				break;
			default:
				m.text += tokens(m.displayName) + blanks(0, 2);
				break;
		}
		m.text += "<" + uri + ">";
		for (int i = int(number(0, 2)); i > 0; --i) {
			const std::string name = pick(TokenChars, 1, 6);
			std::string value;
			switch (number(0, 3)) {
				case 0:
					break;
				case 1:
					value = pick(TokenChars, 1, 8);
					break;
				case 2: {
					std::string unused;
					value = host(unused);
					break;
				}
				default: {
					std::string unused;
					value = quoted(unused);
					break;
				}
			}
			m.text += blanks(0, 1) + ";" + blanks(0, 1) + name;
			if (!value.empty()) m.text += blanks(0, 1) + "=" + blanks(0, 1) + value;
			m.headerParams[lower(name)] = value;
		}
		m.text += blanks(0, 2);
		return m;
	}

	// Any bytes, UTF-8 or not, line breaks and controls included.
	std::string anyBytes(size_t min, size_t max) {
		std::string out;
		for (size_t n = number(min, max); n > 0; --n)
			out += char(number(0, 255));
		return out;
	}
	// Printable text, with the characters that need quoting and a few UTF-8 letters.
	std::string displayText(size_t min, size_t max) {
		std::string out;
		for (size_t n = number(min, max); n > 0; --n) {
			if (chance(6) == 0) out += pick({"é", "日", "😀", "ß"});
			else out += char(number(0x20, 0x7E));
		}
		return out;
	}

	size_t number(size_t min, size_t max) {
		return std::uniform_int_distribution<size_t>(min, max)(mRandom);
	}
	size_t chance(size_t outOf) {
		return number(0, outOf - 1);
	}

private:
	static constexpr std::string_view Unreserved = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.!~*'()";
	static constexpr std::string_view UserChars = "&=+$,;?/";
	static constexpr std::string_view PasswordChars = "&=+$,";
	static constexpr std::string_view ParamChars = "[]/:&+$";
	static constexpr std::string_view HeaderChars = "[]/?:+$";
	static constexpr std::string_view TokenChars =
	    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.!%*_+`'~";

	static std::string lower(std::string s) {
		for (char &c : s)
			if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
		return s;
	}
	static bool plain(char c, std::string_view extra) {
		return Unreserved.find(c) != std::string_view::npos || extra.find(c) != std::string_view::npos;
	}

	std::string pick(std::string_view set, size_t min, size_t max) {
		std::string out;
		for (size_t n = number(min, max); n > 0; --n)
			out += set[number(0, set.size() - 1)];
		return out;
	}
	std::string pick(std::initializer_list<const char *> choices) {
		return *(choices.begin() + number(0, choices.size() - 1));
	}
	std::string randomCase(const std::string &s) {
		std::string out = s;
		for (char &c : out)
			if (chance(2) && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
		return out;
	}
	std::string blanks(size_t min, size_t max) {
		return pick(" \t", min, max);
	}
	// Mostly characters the part may hold as they are, sometimes any byte.
	std::string randomBytes(size_t min, size_t max, std::string_view extra) {
		std::string out;
		for (size_t n = number(min, max); n > 0; --n) {
			if (chance(5) == 0) out += char(number(0, 255));
			else out += pick(std::string(Unreserved) + std::string(extra), 1, 1);
		}
		return out;
	}
	// Escapes what must be, and now and then what need not be, in either case of hex digits.
	std::string written(const std::string &decoded, std::string_view extra) {
		std::string out;
		for (char c : decoded) {
			if (plain(c, extra) && chance(6)) {
				out += c;
			} else {
				const char *digits = chance(2) ? "0123456789ABCDEF" : "0123456789abcdef";
				out += '%';
				out += digits[(unsigned char)c >> 4];
				out += digits[c & 15];
			}
		}
		return out;
	}
	std::string host(std::string &expected) {
		std::string text;
		switch (number(0, 2)) {
			case 0: {
				for (size_t labels = number(1, 4); labels > 0; --labels) {
					std::string label = pick(labels == 1 ? "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
					                                     : "abcdefghijklmnopqrstuvwxyz0123456789",
					                         1, 1);
					if (chance(2)) label += pick("abcdefghijklmnopqrstuvwxyzABCDEF0123456789-", 0, 8) + pick("abc9", 1, 1);
					text += (text.empty() ? "" : ".") + label;
				}
				if (chance(8) == 0) text += ".";
				break;
			}
			case 1:
				text = std::to_string(number(0, 255)) + "." + std::to_string(number(0, 255)) + "." +
				       std::to_string(number(0, 255)) + "." + std::to_string(number(0, 255));
				break;
			default: {
				std::vector<std::string> groups;
				const bool ipv4 = chance(4) == 0;
				for (size_t i = 0; i < (ipv4 ? 6u : 8u); ++i)
					groups.push_back(pick("0123456789abcdefABCDEF", 1, 4));
				std::string tail = ipv4 ? "192.0.2." + std::to_string(number(0, 255)) : std::string();
				if (chance(2)) { // one run of groups left out
					const size_t from = number(0, groups.size() - 1), count = number(1, groups.size() - from);
					std::string left, right;
					for (size_t i = 0; i < from; ++i)
						left += (i ? ":" : "") + groups[i];
					for (size_t i = from + count; i < groups.size(); ++i)
						right += (i > from + count ? ":" : "") + groups[i];
					if (!tail.empty()) right += (right.empty() ? "" : ":") + tail;
					text = "[" + left + "::" + right + "]";
				} else {
					for (size_t i = 0; i < groups.size(); ++i)
						text += (i ? ":" : "") + groups[i];
					if (!tail.empty()) text += ":" + tail;
					text = "[" + text + "]";
				}
			}
		}
		expected = lower(text);
		return text;
	}
	// A quoted string: its text, and what it reads as in expected.
	std::string quoted(std::string &expected) {
		expected.clear();
		std::string text = "\"";
		for (size_t n = number(0, 12); n > 0; --n) {
			switch (number(0, 5)) {
				case 0: {
					const std::string letter = pick({"é", "日", "😀", "ß"});
					text += letter;
					expected += letter;
					break;
				}
				case 1: { // a quoted-pair: any ASCII but CR and LF
					char c;
					do
						c = char(number(0, 0x7F));
					while (c == '\r' || c == '\n');
					text += '\\';
					text += c;
					expected += c;
					break;
				}
				default: {
					const char c = pick({"<", ">", ",", ";", ":", "@", "\"", "\\", " ", "\t", "a", "Z", "9", "?"})[0];
					if (c == '"' || c == '\\') text += '\\';
					text += c;
					expected += c;
				}
			}
		}
		return text + "\"";
	}
	std::string tokens(std::string &expected) {
		expected.clear();
		std::string text;
		for (size_t n = number(1, 3); n > 0; --n) {
			const std::string word = pick(TokenChars, 1, 6);
			text += (text.empty() ? "" : blanks(1, 2)) + word;
			expected += (expected.empty() ? "" : " ") + word;
		}
		return text;
	}

	std::mt19937 mRandom;
};

} // namespace

class AddressTest : public QObject {
	Q_OBJECT

	static QByteArray describe(const std::string &text) {
		return QByteArray::fromStdString(text).toPercentEncoding(" <>\"@;:?&=[]/+$,.-_~!*'()%");
	}

private slots:
	void validAddressesGiveTheirParts_data() {
		QTest::addColumn<QByteArray>("text");
		QTest::addColumn<QByteArray>("displayName");
		QTest::addColumn<QByteArray>("user");
		QTest::addColumn<QByteArray>("host");
		QTest::addColumn<int>("port");
		QTest::addColumn<QByteArrayList>("params");
		QTest::addColumn<QByteArrayList>("headers");
		QTest::addColumn<QByteArrayList>("headerParams");
		using L = QByteArrayList;
		// The grammar's own examples.
		QTest::newRow("plain") << QByteArray("sip:alice@atlanta.com") << QByteArray() << QByteArray("alice")
		                       << QByteArray("atlanta.com") << 0 << L() << L() << L();
		QTest::newRow("password kept apart") << QByteArray("sip:alice:secretword@atlanta.com;transport=tcp")
		                                     << QByteArray() << QByteArray("alice") << QByteArray("atlanta.com") << 0
		                                     << L{"transport=tcp"} << L() << L();
		QTest::newRow("headers") << QByteArray("sips:alice@atlanta.com?subject=project%20x&priority=urgent")
		                         << QByteArray() << QByteArray("alice") << QByteArray("atlanta.com") << 0 << L()
		                         << L{"subject=project x", "priority=urgent"} << L();
		QTest::newRow("telephone number and password")
		    << QByteArray("sip:+1-212-555-1212:1234@gateway.com;user=phone") << QByteArray()
		    << QByteArray("+1-212-555-1212") << QByteArray("gateway.com") << 0 << L{"user=phone"} << L() << L();
		QTest::newRow("IPv4 host") << QByteArray("sip:alice@192.0.2.4") << QByteArray() << QByteArray("alice")
		                           << QByteArray("192.0.2.4") << 0 << L() << L() << L();
		QTest::newRow("no user, method and escaped header")
		    << QByteArray("sip:atlanta.com;method=REGISTER?to=alice%40atlanta.com") << QByteArray() << QByteArray()
		    << QByteArray("atlanta.com") << 0 << L{"method=REGISTER"} << L{"to=alice@atlanta.com"} << L();
		QTest::newRow("semicolon in the user") << QByteArray("sip:alice;day=tuesday@atlanta.com") << QByteArray()
		                                       << QByteArray("alice;day=tuesday") << QByteArray("atlanta.com") << 0
		                                       << L() << L() << L();
		QTest::newRow("phone context in the user")
		    << QByteArray("sip:+358-555-1234567;phone-context=+358@example.net;user=phone") << QByteArray()
		    << QByteArray("+358-555-1234567;phone-context=+358") << QByteArray("example.net") << 0 << L{"user=phone"}
		    << L() << L();
		QTest::newRow("question mark in the user") << QByteArray("sip:user?x=1/2@example.com") << QByteArray()
		                                           << QByteArray("user?x=1/2") << QByteArray("example.com") << 0 << L()
		                                           << L() << L();
		// Display names.
		QTest::newRow("angle brackets in a quoted name")
		    << QByteArray("\"a <b>\" <sip:x@example.com>") << QByteArray("a <b>") << QByteArray("x")
		    << QByteArray("example.com") << 0 << L() << L() << L();
		QTest::newRow("escaped quotes in a name")
		    << QByteArray("\"Say \\\"hi\\\"\" <sip:x@example.com>") << QByteArray("Say \"hi\"") << QByteArray("x")
		    << QByteArray("example.com") << 0 << L() << L() << L();
		QTest::newRow("comma and backslash in a name")
		    << QByteArray("\"Smith, J\\\\R\"<sip:x@example.com>") << QByteArray("Smith, J\\R") << QByteArray("x")
		    << QByteArray("example.com") << 0 << L() << L() << L();
		QTest::newRow("UTF-8 name") << QByteArray("\"Zoë 日本 😀\" <sip:x@example.com>") << QByteArray("Zoë 日本 😀")
		                            << QByteArray("x") << QByteArray("example.com") << 0 << L() << L() << L();
		QTest::newRow("empty quoted name") << QByteArray("\"\" <sip:x@example.com>") << QByteArray()
		                                   << QByteArray("x") << QByteArray("example.com") << 0 << L() << L() << L();
		QTest::newRow("unquoted name, tag after the brackets")
		    << QByteArray("Bob  Smith<sip:bob@biloxi.com>;tag=a6c85cf") << QByteArray("Bob Smith")
		    << QByteArray("bob") << QByteArray("biloxi.com") << 0 << L() << L() << L{"tag=a6c85cf"};
		QTest::newRow("parameters inside and after the brackets")
		    << QByteArray("<sip:bob@biloxi.com;transport=tcp> ; expires = 60;q=0.5;Received=[2001:db8::9]")
		    << QByteArray() << QByteArray("bob") << QByteArray("biloxi.com") << 0 << L{"transport=tcp"} << L()
		    << L{"expires=60", "q=0.5", "received=[2001:db8::9]"};
		QTest::newRow("quoted header parameter")
		    << QByteArray("<sip:carol@chicago.com>;+sip.instance=\"<urn:uuid:0A95A0E128>\"") << QByteArray()
		    << QByteArray("carol") << QByteArray("chicago.com") << 0 << L() << L()
		    << L{"+sip.instance=\"<urn:uuid:0A95A0E128>\""};
		// Hosts.
		QTest::newRow("IPv6 and port") << QByteArray("sip:[2001:db8::10]:5070") << QByteArray() << QByteArray()
		                               << QByteArray("[2001:db8::10]") << 5070 << L() << L() << L();
		QTest::newRow("IPv6 ending in IPv4") << QByteArray("sip:alice@[::ffff:192.0.2.1]") << QByteArray()
		                                     << QByteArray("alice") << QByteArray("[::ffff:192.0.2.1]") << 0 << L()
		                                     << L() << L();
		QTest::newRow("IPv6 in full, capitals") << QByteArray("sip:[2001:DB8:0:0:8:800:200C:417A]") << QByteArray()
		                                        << QByteArray() << QByteArray("[2001:db8:0:0:8:800:200c:417a]") << 0
		                                        << L() << L() << L();
		QTest::newRow("IPv6 loopback") << QByteArray("sip:[::1]") << QByteArray() << QByteArray()
		                               << QByteArray("[::1]") << 0 << L() << L() << L();
		QTest::newRow("final dot, hyphens, capitals")
		    << QByteArray("SIP:Alice@A-b.EXAMPLE-1.com.:5060") << QByteArray() << QByteArray("Alice")
		    << QByteArray("a-b.example-1.com.") << 5060 << L() << L() << L();
		QTest::newRow("single-label host") << QByteArray("sip:bob") << QByteArray() << QByteArray()
		                                   << QByteArray("bob") << 0 << L() << L() << L();
		// Escapes and parameters.
		QTest::newRow("escapes in user and parameter")
		    << QByteArray("sip:%61%20b@example.com;X%2dId=%22q%22%3b") << QByteArray() << QByteArray("a b")
		    << QByteArray("example.com") << 0 << L{"x-id=\"q\";"} << L() << L();
		QTest::newRow("bare parameters") << QByteArray("sip:alice@example.com;lr;maddr=239.255.255.1;ttl=15")
		                                 << QByteArray() << QByteArray("alice") << QByteArray("example.com") << 0
		                                 << L{"lr", "maddr=239.255.255.1", "ttl=15"} << L() << L();
		QTest::newRow("empty header value, blanks around")
		    << QByteArray(" \tsip:alice@example.com?subject=&x=%3F? ") << QByteArray() << QByteArray("alice")
		    << QByteArray("example.com") << 0 << L() << L{"subject=", "x=??"} << L();
	}
	void validAddressesGiveTheirParts() {
		QFETCH(QByteArray, text);
		QFETCH(QByteArray, displayName);
		QFETCH(QByteArray, user);
		QFETCH(QByteArray, host);
		QFETCH(int, port);
		QFETCH(QByteArrayList, params);
		QFETCH(QByteArrayList, headers);
		QFETCH(QByteArrayList, headerParams);
		auto address = Address::parse(bytes(text));
		QVERIFY(address);
		QCOMPARE(QByteArray::fromStdString(address->getDisplayName()), displayName);
		QCOMPARE(QByteArray::fromStdString(address->getUsername()), user);
		QCOMPARE(QByteArray::fromStdString(address->getDomain()), host);
		QCOMPARE(address->getPort(), port);
		QCOMPARE(listed(address->getUriParams()), params);
		QCOMPARE(listed(address->getUriHeaders()), headers);
		QCOMPARE(listed(address->getHeaderParams()), headerParams);
		auto again = Address::parse(address->asString());
		QVERIFY2(again, address->asString().c_str());
		QVERIFY(*again == *address);
		QVERIFY(address->asString().find("secretword") == std::string::npos);
		QVERIFY(address->asString().find("1234@") == std::string::npos);
	}

	void invalidAddressesAreRefused_data() {
		QTest::addColumn<QByteArray>("text");
		QTest::newRow("empty") << QByteArray("");
		QTest::newRow("blanks") << QByteArray(" \t ");
		QTest::newRow("scheme alone") << QByteArray("sip:");
		QTest::newRow("empty host") << QByteArray("sip:alice@");
		QTest::newRow("empty user") << QByteArray("sip:@example.com");
		QTest::newRow("empty user before a password") << QByteArray("sip::pw@example.com");
		QTest::newRow("other scheme") << QByteArray("tel:+15551234");
		QTest::newRow("no scheme") << QByteArray("alice@example.com");
		QTest::newRow("empty label") << QByteArray("sip:alice@example..com");
		QTest::newRow("label starting with a hyphen") << QByteArray("sip:alice@-example.com");
		QTest::newRow("label ending with a hyphen") << QByteArray("sip:alice@example-.com");
		QTest::newRow("top label starting with a digit") << QByteArray("sip:alice@example.9com");
		QTest::newRow("underscore in a host") << QByteArray("sip:alice@exa_mple.com");
		QTest::newRow("two final dots") << QByteArray("sip:alice@example.com..");
		QTest::newRow("five-part IPv4") << QByteArray("sip:alice@1.2.3.4.5");
		QTest::newRow("three-part IPv4") << QByteArray("sip:alice@1.2.3");
		QTest::newRow("IPv4 octet above 255") << QByteArray("sip:alice@192.0.2.256");
		QTest::newRow("IPv4 leading zero") << QByteArray("sip:alice@192.0.2.01");
		QTest::newRow("IPv6 without brackets") << QByteArray("sip:alice@2001:db8::1");
		QTest::newRow("IPv6 unterminated") << QByteArray("sip:alice@[2001:db8::1");
		QTest::newRow("IPv6 nine groups") << QByteArray("sip:[1:2:3:4:5:6:7:8:9]");
		QTest::newRow("IPv6 seven groups") << QByteArray("sip:[1:2:3:4:5:6:7]");
		QTest::newRow("IPv6 two gaps") << QByteArray("sip:[1::2::3]");
		QTest::newRow("IPv6 five hex digits") << QByteArray("sip:[12345::1]");
		QTest::newRow("IPv6 eight groups and a gap") << QByteArray("sip:[1:2:3:4::5:6:7:8]");
		QTest::newRow("IPv6 IPv4 not last") << QByteArray("sip:[::192.0.2.1:1]");
		QTest::newRow("IPv6 empty") << QByteArray("sip:[]");
		QTest::newRow("IPv6 zone") << QByteArray("sip:[fe80::1%25eth0]");
		QTest::newRow("text after IPv6") << QByteArray("sip:[::1]x");
		QTest::newRow("port zero") << QByteArray("sip:alice@example.com:0");
		QTest::newRow("port too large") << QByteArray("sip:alice@example.com:65536");
		QTest::newRow("port empty") << QByteArray("sip:alice@example.com:");
		QTest::newRow("port not a number") << QByteArray("sip:alice@example.com:50a");
		QTest::newRow("two ports") << QByteArray("sip:alice@example.com:5060:5061");
		QTest::newRow("two at signs") << QByteArray("sip:alice@bob@example.com");
		QTest::newRow("lone percent") << QByteArray("sip:alice%@example.com");
		QTest::newRow("short escape") << QByteArray("sip:alice%0@example.com");
		QTest::newRow("escape not hex") << QByteArray("sip:alice%zz@example.com");
		QTest::newRow("short escape in a parameter") << QByteArray("sip:alice@example.com;p=%0");
		QTest::newRow("space in the user") << QByteArray("sip:ali ce@example.com");
		QTest::newRow("quote in the user") << QByteArray("sip:ali\"ce@example.com");
		QTest::newRow("colon in the password") << QByteArray("sip:alice:p:w@example.com");
		QTest::newRow("CR LF in a parameter") << QByteArray("sip:alice@example.com;p=a\r\nVia: evil");
		QTest::newRow("space in a parameter") << QByteArray("sip:alice@example.com;p=a b");
		QTest::newRow("quote in a parameter") << QByteArray("sip:alice@example.com;p=\"q\"");
		QTest::newRow("equals in a parameter value") << QByteArray("sip:alice@example.com;p=a=b");
		QTest::newRow("empty parameter") << QByteArray("sip:alice@example.com;");
		QTest::newRow("parameter without a name") << QByteArray("sip:alice@example.com;=x");
		QTest::newRow("parameter with an empty value") << QByteArray("sip:alice@example.com;x=");
		QTest::newRow("header without a value") << QByteArray("sip:alice@example.com?subject");
		QTest::newRow("no header after the question mark") << QByteArray("sip:alice@example.com?");
		QTest::newRow("empty header") << QByteArray("sip:alice@example.com?a=1&");
		QTest::newRow("space in a header") << QByteArray("sip:alice@example.com?subject=a b");
		QTest::newRow("LF in a header") << QByteArray("sip:alice@example.com?subject=a\nb");
		QTest::newRow("unterminated quote") << QByteArray("\"a <sip:x@example.com>");
		QTest::newRow("unterminated quote after an escape") << QByteArray("\"a\\\" <sip:x@example.com>");
		QTest::newRow("line break escaped in a name") << QByteArray("\"a\\\r\" <sip:x@example.com>");
		QTest::newRow("line break in a name") << QByteArray("\"a\r\nb\" <sip:x@example.com>");
		QTest::newRow("control character in a name") << QByteArray("\"a\x01\" <sip:x@example.com>");
		QTest::newRow("not UTF-8 in a name") << QByteArray("\"a\xff\" <sip:x@example.com>");
		QTest::newRow("cut UTF-8 in a name") << QByteArray("\"a\xc3\" <sip:x@example.com>");
		QTest::newRow("comma in an unquoted name") << QByteArray("Smith, John <sip:x@example.com>");
		QTest::newRow("text after a quoted name") << QByteArray("\"Bob\" junk <sip:x@example.com>");
		QTest::newRow("text after the brackets") << QByteArray("<sip:x@example.com> junk");
		QTest::newRow("no closing bracket") << QByteArray("<sip:x@example.com");
		QTest::newRow("stray closing bracket") << QByteArray("sip:x@example.com>");
		QTest::newRow("blank inside the brackets") << QByteArray("< sip:x@example.com>");
		QTest::newRow("two addresses") << QByteArray("<sip:x@example.com>, <sip:y@example.com>");
		QTest::newRow("space in a header parameter") << QByteArray("<sip:x@example.com>;tag=a b");
		QTest::newRow("CR LF in a header parameter") << QByteArray("<sip:x@example.com>;tag=a\r\nVia: evil");
		QTest::newRow("header parameter without a value") << QByteArray("<sip:x@example.com>;tag=");
		QTest::newRow("empty header parameter") << QByteArray("<sip:x@example.com>;");
		QTest::newRow("unterminated quoted header parameter") << QByteArray("<sip:x@example.com>;p=\"a");
		QTest::newRow("bad host in a header parameter") << QByteArray("<sip:x@example.com>;received=[1::2::3]");
	}
	void invalidAddressesAreRefused() {
		QFETCH(QByteArray, text);
		auto address = Address::parse(bytes(text));
		QVERIFY2(!address, address ? address->asString().c_str() : "");
	}

	// Random addresses built from the grammar: each text gives its parts, and what asString() writes gives the
	// same address back.
	void randomAddressesSurviveTheirText() {
		const uint32_t seed = 49;
		AddressMaker maker(seed);
		for (int i = 0; i < 4000; ++i) {
			const auto made = maker.make();
			const QByteArray where = "case " + QByteArray::number(i) + ": " + describe(made.text);
			auto address = Address::parse(made.text);
			QVERIFY2(address, where);
			QVERIFY2(address->getDisplayName() == made.displayName, where);
			QVERIFY2(address->getScheme() == made.scheme, where);
			QVERIFY2(address->getUsername() == made.user, where);
			QVERIFY2(address->getDomain() == made.host, where);
			QVERIFY2(address->getPort() == made.port, where);
			QVERIFY2(address->getUriParams() == made.params, where);
			QVERIFY2(address->getUriHeaders() == made.headers, where);
			QVERIFY2(address->getHeaderParams() == made.headerParams, where);

			const std::string written = address->asString();
			auto again = Address::parse(written);
			QVERIFY2(again, where + " wrote " + describe(written));
			QVERIFY2(*again == *address, where + " wrote " + describe(written));
			QVERIFY2(again->asString() == written, where);
			auto uri = Address::parse(address->asStringUriOnly());
			QVERIFY2(uri && uri->equal(address) && uri->getUriHeaders() == made.headers, where);
		}
	}

	// Addresses made with the setters, from any text a user or a peer may give: what is written reads back.
	void builtAddressesSurviveTheirText() {
		AddressMaker maker(4949);
		for (int i = 0; i < 2000; ++i) {
			auto address = Address::parse("sip:example.com");
			const std::string name = maker.displayText(0, 16);
			address->setDisplayName(name);
			address->setUsername(maker.anyBytes(1, 12));
			for (int p = int(maker.number(0, 2)); p > 0; --p)
				address->setUriParam(maker.anyBytes(1, 6), maker.anyBytes(0, 8));
			const std::string written = address->asString();
			const QByteArray where = "case " + QByteArray::number(i) + ": " + describe(written);
			auto again = Address::parse(written);
			QVERIFY2(again, where);
			QVERIFY2(*again == *address, where);
		}
		// What no escape carries is written so that it still reads: line breaks as spaces, bytes that are not
		// UTF-8 as the replacement character.
		auto address = Address::parse("sip:x@example.com");
		address->setDisplayName("two\r\nlines \xff end");
		auto again = Address::parse(address->asString());
		QVERIFY(again);
		QCOMPARE(again->getDisplayName(), std::string("two  lines \xEF\xBF\xBD end"));
	}

	// What callers read stays as it was: lower-cased host, the URI without display name, comparisons.
	void callersSeeTheSameAddresses() {
		auto address = Address::parse("\"Alice\" <sip:alice@Example.ORG:5070;transport=TLS;gr=urn:uuid:1>");
		QVERIFY(address);
		QCOMPARE(address->getDomain(), std::string("example.org"));
		QCOMPARE(address->asStringUriOnly(), std::string("sip:alice@example.org:5070;gr=urn:uuid:1;transport=TLS"));
		QCOMPARE(address->asString(),
		         std::string("\"Alice\" <sip:alice@example.org:5070;gr=urn:uuid:1;transport=TLS>"));
		QCOMPARE(address->getTransport(), TransportType::Tls);
		auto bare = Address::parse("sip:alice@example.org:5070");
		QVERIFY(address->weakEqual(bare));
		QVERIFY(!address->equal(bare));
		address->clean();
		QVERIFY(address->equal(bare));
		QCOMPARE(address->asString(), std::string("\"Alice\" <sip:alice@example.org:5070>"));
		QCOMPARE(Address::parse("sip:%61lice@example.org")->asString(), std::string("sip:alice@example.org"));
		// Lists of URIs split on commas: a comma of the user is written escaped.
		QCOMPARE(Address::parse("sip:a,b@example.org")->asString(), std::string("sip:a%2Cb@example.org"));
		auto built = Address::parse("sip:example.org");
		built->setUsername("a b#c");
		built->setUriParam("", "ignored");
		QCOMPARE(built->asString(), std::string("sip:a%20b%23c@example.org"));
	}

	// A copy holds every part of its own, parameters, headers and the header's parameters included: changing one
	// leaves the other as it was. An address whose last parameter went is the same as one that never had any.
	void copiesAreWholeAndApart() {
		auto address = Address::parse("\"Bob\" <sip:bob@example.org;transport=tcp?subject=hi>;tag=7");
		QVERIFY(address);
		auto copy = address->clone();
		QVERIFY(*copy == *address);
		QCOMPARE(copy->asString(), address->asString());
		copy->setUriParam("gr", "1");
		copy->setTransport(TransportType::Udp);
		QCOMPARE(address->getUriParam("transport"), std::string("tcp"));
		QVERIFY(!address->hasUriParam("gr"));
		QVERIFY(!(*copy == *address));
		Address assigned;
		assigned = *address;
		QVERIFY(assigned == *address);
		QCOMPARE(assigned.getHeader("subject"), std::string("hi"));
		QCOMPARE(assigned.getHeaderParams().at("tag"), std::string("7"));
		address->clean();
		QCOMPARE(assigned.asString(), std::string("\"Bob\" <sip:bob@example.org;transport=tcp?subject=hi>;tag=7"));

		auto plain = Address::parse("sip:carol@example.org");
		auto touched = plain->clone();
		touched->setUriParam("lr", "");
		touched->removeUriParam("lr");
		touched->setDisplayName("Carol");
		QVERIFY(!(*touched == *plain));
		QVERIFY(touched->equal(plain));
		touched->setDisplayName("");
		QVERIFY(*touched == *plain);
		QVERIFY(touched->getUriParams().empty() && plain->getUriHeaders().empty() && plain->getHeaderParams().empty());
	}

	// A header by its name, whatever its case; a user whose domain was cleared is written without "@".
	void headersAndDomainlessUsers() {
		auto address = Address::parse("sip:bob@example.org?Method=Accept&X-Token=a%20b&method=bye");
		QVERIFY(address);
		QCOMPARE(address->getHeader("method"), std::string("Accept"));
		QCOMPARE(address->getHeader("x-token"), std::string("a b"));
		QCOMPARE(address->getHeader("subject"), std::string());
		auto user = Address::parse("sip:alice@to.remove");
		user->setDomain("");
		QCOMPARE(user->asString(), std::string("sip:alice"));
		QCOMPARE(user->getUsername(), std::string("alice"));
	}
};

KV_TEST_WITHOUT_APP(AddressTest)
#include "tst_Address.moc"
