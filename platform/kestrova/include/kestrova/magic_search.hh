// The contact search. The rest of the class comes with the search entity.
#pragma once

namespace kestrova {

class MagicSearch {
public:
	enum class Aggregation {
		None = 0,
		Friend = 1,
	};

	// Single bits, combined to choose where a search looks.
	enum class Source {
		None = 0,
		Friends = 1,
		CallLogs = 2,
		LdapServers = 4,
		ChatRooms = 8,
		Request = 16,
		FavoriteFriends = 32,
		ConferencesInfo = 64,
		RemoteCardDAV = 128,
		All = -1,
	};
};

} // namespace kestrova
