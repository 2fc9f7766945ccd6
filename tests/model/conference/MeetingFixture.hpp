#pragma once

#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <string>
#include <vector>

#include "model/core/CoreFixture.hpp"

namespace kvtest {

struct JoinedMeeting {
	std::shared_ptr<kestrova::Call> call;
	std::shared_ptr<kestrova::Conference> conference;
	std::string uri;
};

// A meeting on the demo conference server, scheduled by the default account with these parties invited, then
// joined by a call from this side (with video, unless told otherwise): the conference is Created, with the parties
// present. The core owner must run.
inline JoinedMeeting
joinMeeting(const std::string &subject, const std::vector<std::string> &parties, bool video = true) {
	auto scheduler = onSdk([subject, parties] {
		auto core = CoreModel::instance()->getCore();
		auto info = kestrova::Factory::get()->createConferenceInfo();
		info->setSubject(subject);
		std::list<std::shared_ptr<kestrova::ParticipantInfo>> infos;
		for (const auto &party : parties)
			infos.push_back(kestrova::Factory::get()->createParticipantInfo(kestrova::Address::parse(party)));
		info->setParticipantInfos(infos);
		auto scheduler = core->createConferenceScheduler();
		scheduler->setInfo(info);
		return scheduler;
	});
	JoinedMeeting joined;
	if (!QTest::qWaitFor([scheduler] {
		    return onSdk([scheduler] { return scheduler->getState() == kestrova::ConferenceScheduler::State::Ready; });
	    })) {
		qWarning() << "The meeting was never scheduled";
		return joined;
	}
	joined.uri = onSdk([scheduler] { return scheduler->getInfo()->getUri()->asStringUriOnly(); });
	joined.call = onSdk([uri = joined.uri, video] {
		auto core = CoreModel::instance()->getCore();
		auto params = core->createCallParams(nullptr);
		params->enableVideo(video);
		return core->inviteAddressWithParams(kestrova::Address::parse(uri), params);
	});
	auto call = joined.call;
	if (!QTest::qWaitFor([call] {
		    return onSdk([call] {
			    auto conference = call->getConference();
			    return call->getState() == kestrova::Call::State::StreamsRunning && conference &&
			           conference->getState() == kestrova::Conference::State::Created;
		    });
	    }))
		qWarning() << "The meeting was never joined";
	joined.conference = onSdk([call] { return call->getConference(); });
	return joined;
}

// On the SDK thread: the first device of the participant at that address, or null.
inline std::shared_ptr<kestrova::ParticipantDevice> deviceOf(const std::shared_ptr<kestrova::Conference> &conference,
                                                             const std::string &address) {
	auto wanted = kestrova::Address::parse(address);
	for (const auto &participant : conference->getParticipantList())
		if (participant->getAddress()->weakEqual(wanted) && !participant->getDevices().empty())
			return participant->getDevices().front();
	return nullptr;
}

} // namespace kvtest
