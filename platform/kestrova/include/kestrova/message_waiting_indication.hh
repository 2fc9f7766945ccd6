// Message-waiting indication: what the voicemail server says about the messages waiting for an account.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace kestrova {

class MessageWaitingIndicationSummary {
public:
	MessageWaitingIndicationSummary(unsigned nbNew, unsigned nbNewUrgent, unsigned nbOld, unsigned nbOldUrgent)
	    : mNew(nbNew), mNewUrgent(nbNewUrgent), mOld(nbOld), mOldUrgent(nbOldUrgent) {
	}
	unsigned getNbNew() const {
		return mNew;
	}
	unsigned getNbNewUrgent() const {
		return mNewUrgent;
	}
	unsigned getNbOld() const {
		return mOld;
	}
	unsigned getNbOldUrgent() const {
		return mOldUrgent;
	}

private:
	unsigned mNew, mNewUrgent, mOld, mOldUrgent;
};

class MessageWaitingIndication {
public:
	MessageWaitingIndication(bool waiting, std::list<std::shared_ptr<const MessageWaitingIndicationSummary>> summaries)
	    : mWaiting(waiting), mSummaries(std::move(summaries)) {
	}
	bool hasMessageWaiting() const {
		return mWaiting;
	}
	// One summary per context (voice, fax, ...), in the order the server sent them.
	const std::list<std::shared_ptr<const MessageWaitingIndicationSummary>> &getSummaries() const {
		return mSummaries;
	}

private:
	bool mWaiting;
	std::list<std::shared_ptr<const MessageWaitingIndicationSummary>> mSummaries;
};

} // namespace kestrova
