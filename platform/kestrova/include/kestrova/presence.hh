// Presence: what a user publishes of their status, and what is received of others'.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace kestrova {

enum class PresenceBasicStatus {
	Open = 0,
	Closed = 1,
};

class PresenceActivity {
public:
	// The numbers are the protocol's; the program relies on a few of them.
	enum class Type {
		Appointment = 0,
		Away = 1,
		Breakfast = 2,
		Busy = 3,
		Dinner = 4,
		Holiday = 5,
		InTransit = 6,
		LookingForWork = 7,
		Lunch = 8,
		Meal = 9,
		Meeting = 10,
		OnThePhone = 11,
		Other = 12,
		Performance = 13,
		PermanentAbsence = 14,
		Playing = 15,
		Presentation = 16,
		Shopping = 17,
		Sleeping = 18,
		Spectator = 19,
		Steering = 20,
		Travel = 21,
		TV = 22,
		Unknown = 23,
		Vacation = 24,
		Working = 25,
		Worship = 26,
	};

	PresenceActivity(Type type, std::string description) : mType(type), mDescription(std::move(description)) {
	}
	Type getType() const {
		return mType;
	}
	const std::string &getDescription() const {
		return mDescription;
	}

private:
	Type mType;
	std::string mDescription;
};

class PresenceNote {
public:
	PresenceNote(std::string content, std::string lang) : mContent(std::move(content)), mLang(std::move(lang)) {
	}
	const std::string &getContent() const {
		return mContent;
	}
	const std::string &getLang() const {
		return mLang;
	}

private:
	std::string mContent;
	std::string mLang;
};

class PresenceService {
public:
	// 0 on success, -1 for a null note.
	int addNote(const std::shared_ptr<PresenceNote> &note);
	unsigned int getNbNotes() const {
		return unsigned(mNotes.size());
	}
	std::shared_ptr<PresenceNote> getNthNote(unsigned int index) const;

private:
	std::vector<std::shared_ptr<PresenceNote>> mNotes;
};

class PresenceModel {
public:
	// A new model has one service, open, without activity.
	PresenceModel();

	// 0 on success.
	int setBasicStatus(PresenceBasicStatus status);
	PresenceBasicStatus getBasicStatus() const;
	// Replaces the activities by this one; 0 on success.
	int setActivity(PresenceActivity::Type type, const std::string &description);
	// The first activity, or null.
	std::shared_ptr<PresenceActivity> getActivity() const;
	unsigned int getNbServices() const {
		return unsigned(mServices.size());
	}
	std::shared_ptr<PresenceService> getNthService(unsigned int index) const;
	// The first note of that language (any language when empty), or null.
	std::shared_ptr<PresenceNote> getNote(const std::string &lang) const;

private:
	PresenceBasicStatus mBasicStatus = PresenceBasicStatus::Open;
	std::vector<std::shared_ptr<PresenceActivity>> mActivities;
	std::vector<std::shared_ptr<PresenceService>> mServices;
};

} // namespace kestrova
