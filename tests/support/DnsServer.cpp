/*
 * Answers DNS questions over loopback UDP from a table of records kept in wire format. The add
 * methods encode each record's data up front, so a reply only has to copy it behind a fixed record
 * header. One thread polls the socket, and answer() both counts the question and builds the reply.
 * The mutex covers the records and the counts, so records can be added and counts read while the
 * thread runs.
 */
#include "DnsServer.hpp"

#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtest {

namespace {

constexpr uint16_t TypeA = 1, TypeSrv = 33, TypeNaptr = 35;

std::string lower(std::string text) {
	for (auto &c : text)
		c = char(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

void put16(std::vector<uint8_t> &out, uint16_t value) {
	out.push_back(uint8_t(value >> 8));
	out.push_back(uint8_t(value & 0xff));
}

// Writes a name as length-prefixed labels with a closing zero byte, uncompressed: "a.bc" becomes 1
// 'a' 2 'b' 'c' 0. A trailing dot changes nothing, and an empty name is the zero byte alone.
void putName(std::vector<uint8_t> &out, const std::string &name) {
	size_t start = 0;
	while (start < name.size()) {
		size_t dot = name.find('.', start);
		if (dot == std::string::npos) dot = name.size();
		out.push_back(uint8_t(dot - start));
		out.insert(out.end(), name.begin() + long(start), name.begin() + long(dot));
		start = dot + 1;
	}
	out.push_back(0);
}

// A DNS character string has a single length byte, so the text must stay below 256 bytes.
void putText(std::vector<uint8_t> &out, const std::string &text) {
	out.push_back(uint8_t(text.size()));
	out.insert(out.end(), text.begin(), text.end());
}

const char *typeName(uint16_t type) {
	switch (type) {
		case TypeA:
			return "A";
		case TypeSrv:
			return "SRV";
		case TypeNaptr:
			return "NAPTR";
		default:
			return "?";
	}
}

} // namespace

DnsServer::~DnsServer() {
	// The thread looks at the flag between polls of 50 ms, so the join is short. The socket is
	// closed only after it, as the thread still uses it until then.
	mStop = true;
	if (mThread.joinable()) mThread.join();
	if (mSocket >= 0) ::close(mSocket);
}

void DnsServer::addA(const std::string &name, const std::string &ipv4) {
	in_addr address{};
	::inet_pton(AF_INET, ipv4.c_str(), &address);
	// in_addr already holds network byte order, which is the order the record needs.
	const auto *bytes = reinterpret_cast<const uint8_t *>(&address);
	std::lock_guard lock(mMutex);
	mRecords[lower(name)].push_back({TypeA, std::vector<uint8_t>(bytes, bytes + 4)});
}

void DnsServer::addSrv(const std::string &name, uint16_t priority, uint16_t port, const std::string &target) {
	std::vector<uint8_t> data;
	put16(data, priority);
	// The weight, which sits between priority and port in SRV data.
	put16(data, 0);
	put16(data, port);
	putName(data, target);
	std::lock_guard lock(mMutex);
	mRecords[lower(name)].push_back({TypeSrv, data});
}

void DnsServer::addNaptr(const std::string &name,
                         uint16_t order,
                         const std::string &service,
                         const std::string &replacement) {
	std::vector<uint8_t> data;
	put16(data, order);
	// The preference, which ranks records of equal order; all of them tie here.
	put16(data, 0);
	putText(data, "S");
	putText(data, service);
	// An empty regular expression: the replacement name that follows is used instead.
	putText(data, "");
	putName(data, replacement);
	std::lock_guard lock(mMutex);
	mRecords[lower(name)].push_back({TypeNaptr, data});
}

bool DnsServer::start(QString *why) {
	mSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t length = sizeof address;
	if (mSocket < 0 || ::bind(mSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
	    ::getsockname(mSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
		*why = QStringLiteral("no loopback port for the DNS server");
		return false;
	}
	mPort = ntohs(address.sin_port);
	mThread = std::thread([this] { serve(); });
	return true;
}

QString DnsServer::address() const {
	return QStringLiteral("127.0.0.1:%1").arg(mPort);
}

int DnsServer::asked(const std::string &name, const std::string &type) const {
	std::lock_guard lock(mMutex);
	int count = 0;
	// The keys were stored in lower case, so the name matches in any case. Questions for names
	// without records count too.
	for (const auto &[key, times] : mAsked)
		if (key.first == lower(name) && type == typeName(key.second)) count += times;
	return count;
}

void DnsServer::serve() {
	while (!mStop) {
		pollfd waiting{mSocket, POLLIN, 0};
		if (::poll(&waiting, 1, 50) <= 0) continue;
		uint8_t query[512];
		sockaddr_in from{};
		socklen_t length = sizeof from;
		const ssize_t got = ::recvfrom(mSocket, query, sizeof query, 0, reinterpret_cast<sockaddr *>(&from), &length);
		// A DNS header is 12 bytes; anything shorter gets no reply.
		if (got < 12) continue;
		const auto reply = answer(query, size_t(got));
		if (!reply.empty())
			::sendto(mSocket, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr *>(&from), length);
	}
}

std::vector<uint8_t> DnsServer::answer(const uint8_t *query, size_t length) {
	// One question: its name, type and class follow the header.
	size_t at = 12;
	std::string name;
	while (at < length && query[at] != 0) {
		const size_t label = query[at++];
		// A length above 63 is no plain label (compression pointers have the top two bits set). An
		// empty result means that no reply is sent.
		if (label > 63 || at + label > length) return {};
		if (!name.empty()) name += '.';
		name.append(reinterpret_cast<const char *>(query + at), label);
		at += label;
	}
	// The five bytes are the name's closing zero, the type and the class. For "a.b" the name
	// starts at 12, the zero is at 16, the type at 17 and the question ends at 21.
	if (at + 5 > length) return {};
	const size_t questionEnd = at + 5;
	const uint16_t type = uint16_t(query[at + 1] << 8 | query[at + 2]);
	name = lower(name);
	std::vector<std::vector<uint8_t>> answers;
	bool known = false;
	{
		std::lock_guard lock(mMutex);
		++mAsked[{name, type}];
		auto it = mRecords.find(name);
		known = it != mRecords.end();
		if (known)
			for (const auto &record : it->second)
				if (record.type == type) answers.push_back(record.data);
	}
	// Starting from the query keeps its ID and question, which the client matches the reply
	// against. Whatever followed the question, such as an EDNS record, is dropped, so the counts
	// for those sections are cleared below.
	std::vector<uint8_t> reply(query, query + questionEnd);
	reply[2] = uint8_t(0x84 | (query[2] & 0x01)); // an authoritative answer, recursion as asked
	// A known name without a record of the asked type gets success with zero answers, which a
	// resolver treats differently from a missing name.
	reply[3] = known ? 0x00 : 0x03;               // no such name
	reply[6] = 0;
	reply[7] = uint8_t(answers.size());
	for (int i = 8; i < 12; ++i)
		reply[size_t(i)] = 0;
	for (const auto &data : answers) {
		// A compression pointer: the top two bits mark it and the rest is offset 12, where the
		// question's name starts.
		put16(reply, 0xc00c); // the question's name
		put16(reply, type);
		// Class IN, then a 32-bit time to live of 60 seconds written as two halves.
		put16(reply, 1);
		put16(reply, 0);
		put16(reply, 60);
		put16(reply, uint16_t(data.size()));
		reply.insert(reply.end(), data.begin(), data.end());
	}
	return reply;
}

} // namespace kvtest
