// A meeting's information.
#pragma once
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class ConferenceInfo {
public:
	enum class State {
		New = 0,
		Updated = 1,
		Cancelled = 2,
	};

	class Private;
	explicit ConferenceInfo(std::unique_ptr<Private> d);
	~ConferenceInfo();

	const std::string &getSubject() const;
	void setSubject(const std::string &subject);
	// The meeting's address, or null.
	std::shared_ptr<const Address> getUri() const;
	void setUri(const std::shared_ptr<const Address> &uri);
	// What an invitation says of the meeting.
	State getState() const;
	void setState(State state);
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
