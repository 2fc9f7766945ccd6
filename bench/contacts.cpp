// Driver of bench/contacts: adds contacts to the application's list, then starts a core over them.
// Usage: contacts <data folder> <contacts to add>
// Prints: the start time in ms, the contacts found, and the heap the start took in KiB.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <kestrova/kestrova.hh>
#include <malloc.h>
#include <string>

using namespace kestrova;
using Clock = std::chrono::steady_clock;

static double heapInUse() {
	const struct mallinfo2 info = mallinfo2();
	return double(info.uordblks + info.hblkhd);
}

int main(int argc, char **argv) {
	if (argc != 3) return 2;
	const std::string folder = argv[1];
	const int count = std::atoi(argv[2]);
	Factory::get()->setDataDir(folder);
	const double heapBefore = heapInUse();
	const auto start = Clock::now();
	auto core = Factory::get()->createCore(folder + "/rc", "", nullptr);
	core->start();
	const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
	const double heapKiB = (heapInUse() - heapBefore) / 1024;
	size_t found = 0;
	for (const auto &list : core->getFriendsLists())
		found += list->getFriends().size();

	if (count > 0) {
		auto list = core->getFriendListByName("app_friends");
		if (!list) {
			list = core->createFriendList();
			list->setDisplayName("app_friends");
			core->addFriendList(list);
		}
		auto factory = Factory::get();
		for (int i = 0; i < count; ++i) {
			const std::string n = std::to_string(i);
			auto f = core->createFriend();
			f->createVcard("Contact " + n);
			f->getVcard()->setGivenName("Given" + n);
			f->getVcard()->setFamilyName("Family" + n);
			f->getVcard()->setJobTitle("Engineer");
			f->addAddress(Address::parse("sip:contact" + n + "@x.org"));
			f->addPhoneNumberWithLabel(factory->createFriendPhoneNumber("+33 1 23 45 " + n, "work"));
			f->setStarred(i % 10 == 0);
			if (list->addFriend(f) != FriendList::Status::Ok) return 1;
		}
	}
	std::printf("%.1f %zu %.0f\n", startMs, found, heapKiB);
	core->stop();
	return 0;
}
