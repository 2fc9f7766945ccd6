// A meeting's information.
#pragma once
#include <ctime>
#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class ParticipantInfo;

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
	// An independent copy.
	std::shared_ptr<ConferenceInfo> clone() const;

	const std::string &getSubject() const;
	void setSubject(const std::string &subject);
	const std::string &getDescription() const;
	void setDescription(const std::string &description);
	// The meeting's address, or null.
	std::shared_ptr<const Address> getUri() const;
	void setUri(const std::shared_ptr<const Address> &uri);
	// What an invitation says of the meeting.
	State getState() const;
	void setState(State state);
	// Start, in seconds since the epoch; -1 when unset.
	time_t getDateTime() const;
	void setDateTime(time_t dateTime);
	// Minutes.
	int getDuration() const;
	void setDuration(int minutes);
	std::shared_ptr<const Address> getOrganizer() const;
	void setOrganizer(const std::shared_ptr<const Address> &organizer);
	std::list<std::shared_ptr<ParticipantInfo>> getParticipantInfos() const;
	void setParticipantInfos(const std::list<std::shared_ptr<ParticipantInfo>> &participants);
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
