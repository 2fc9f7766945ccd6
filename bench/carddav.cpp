// Driver of bench/carddav: synchronises a CardDAV address book from a loopback server and reports the memory the
// synchronisation took at its peak.
// Usage: carddav <data folder> <address book URL>
// Prints: the contacts synchronised, the resident memory before (KiB), the peak during the synchronisation (KiB) and
// the heap the synchronised contacts hold once it ended (KiB).
#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <kestrova/kestrova.hh>
#include <malloc.h>
#include <string>

using namespace kestrova;

namespace {

long statusKiB(const char *field) {
	std::ifstream status("/proc/self/status");
	std::string line;
	const std::string prefix = std::string(field) + ":";
	while (std::getline(status, line))
		if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
	return -1;
}

struct Ending : FriendListListener {
	int status = -1;
	std::string message;
	void
	onSyncStatusChanged(const std::shared_ptr<FriendList> &, FriendList::SyncStatus s, const std::string &m) override {
		if (s == FriendList::SyncStatus::Started) return;
		status = int(s);
		message = m;
	}
};

} // namespace

int main(int argc, char **argv) {
	if (argc != 3) return 2;
	QCoreApplication app(argc, argv);
	const std::string folder = argv[1];
	Factory::get()->setDataDir(folder);
	auto core = Factory::get()->createCore(folder + "/rc", "", nullptr);
	core->getConfig()->setInt("carddav", "timeout_ms", 120000);
	core->start();
	auto list = core->createFriendList();
	list->setDisplayName("Bench");
	list->setType(FriendList::Type::CardDav);
	list->setUri(argv[2]);
	core->addFriendList(list);
	auto ending = std::make_shared<Ending>();
	list->addListener(ending);
	for (int i = 0; i < 10; ++i) {
		core->iterate();
		QCoreApplication::processEvents();
	}
	const long before = statusKiB("VmRSS");
	const struct mallinfo2 heapStart = mallinfo2();
	const size_t heapBefore = heapStart.uordblks + heapStart.hblkhd;
	// The peak from here on.
	std::ofstream("/proc/self/clear_refs") << "5";
	list->synchronizeFriendsFromServer();
	while (ending->status < 0) {
		core->iterate();
		QCoreApplication::processEvents();
		QThread::msleep(5);
	}
	const long peak = statusKiB("VmHWM");
	if (ending->status != int(FriendList::SyncStatus::Successful)) {
		std::fprintf(stderr, "synchronisation failed: %s\n", ending->message.c_str());
		return 1;
	}
	const struct mallinfo2 heap = mallinfo2();
	std::printf("%zu %ld %ld %zu\n", list->getFriends().size(), before, peak,
	            (heap.uordblks + heap.hblkhd - heapBefore) / 1024);
	list->removeListener(ending);
	core->stop();
	return 0;
}
