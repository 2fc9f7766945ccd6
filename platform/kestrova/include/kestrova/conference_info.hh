// A meeting's information.
#pragma once
#include <ctime>
#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class ParticipantInfo;
enum class StreamType;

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
	// The zone the meeting's times are given in (an IANA id such as "Europe/Rome"); empty when none was chosen.
	const std::string &getTimeZone() const;
	void setTimeZone(const std::string &zoneId);
	// Minutes.
	int getDuration() const;
	void setDuration(int minutes);
	std::shared_ptr<const Address> getOrganizer() const;
	void setOrganizer(const std::shared_ptr<const Address> &organizer);
	std::list<std::shared_ptr<ParticipantInfo>> getParticipantInfos() const;
	void setParticipantInfos(const std::list<std::shared_ptr<ParticipantInfo>> &participants);
	// Whether the meeting is made with that kind of stream (none by default).
	bool getCapability(StreamType type) const;
	void setCapability(StreamType type, bool enabled);
	// The invitation's identity and revision: the same UID for every version, SEQUENCE growing with each update.
	const std::string &getIcsUid() const;
	void setIcsUid(const std::string &uid);
	unsigned getIcsSequence() const;
	void setIcsSequence(unsigned sequence);
	// The meeting as an iCalendar invitation (METHOD CANCEL once cancelled, REQUEST otherwise), CRLF lines
	// folded at 75 octets; Factory::createConferenceInfoFromIcalendarContent reads it back.
	std::string getIcalendarString() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
