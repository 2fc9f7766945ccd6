#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvtest {

// A DNS server of a test's own on a loopback UDP port, answering from the records it was given (A, SRV, NAPTR)
// and with "no such name" for any other name. It counts the questions it was asked.
class DnsServer {
public:
	DnsServer() = default;
	~DnsServer();
	void addA(const std::string &name, const std::string &ipv4);
	void addSrv(const std::string &name, uint16_t priority, uint16_t port, const std::string &target);
	// flags "S" (look an SRV record up), service "SIP+D2U" and the like, replacement: the SRV name.
	void addNaptr(const std::string &name, uint16_t order, const std::string &service, const std::string &replacement);
	bool start(QString *why);
	// "127.0.0.1:<port>"
	QString address() const;
	// How many questions of that name and type ("A", "SRV", "NAPTR") came.
	int asked(const std::string &name, const std::string &type) const;

private:
	struct Record {
		uint16_t type;
		std::vector<uint8_t> data;
	};
	void serve();
	std::vector<uint8_t> answer(const uint8_t *query, size_t length);
	mutable std::mutex mMutex;
	std::map<std::string, std::vector<Record>> mRecords;    // by lower-case name, under mMutex
	std::map<std::pair<std::string, uint16_t>, int> mAsked; // under mMutex
	int mSocket = -1;
	uint16_t mPort = 0;
	std::atomic<bool> mStop{false};
	std::thread mThread;
};

} // namespace kvtest
