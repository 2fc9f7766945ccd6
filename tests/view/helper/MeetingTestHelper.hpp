// Meetings of the simulated service as the meeting views see them (context property `meetingHelper`): a signed-in
// account whose meetings the demo conference server holds, meetings it schedules or cancels there, invitations
// others send it, and what the service keeps of them. Each change returns once the application's meeting list has
// ended the reloads it brought.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <memory>
#include <string>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "core/conference/MeetingListFixture.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

class MeetingTestHelper : public QObject {
	Q_OBJECT
public:
	// The account of that identity, registered, as the default one, with its conference server.
	Q_INVOKABLE void useAccount(const QString &identity) const {
		kvtest::onSdk([identity] { kvtest::useDefaultAccount(identity.toStdString()); });
		settle();
	}

	// The default account schedules a meeting on the conference server, from start for that many minutes, with
	// those parties invited. Its address, once the server made it (empty when it did not).
	Q_INVOKABLE QString scheduleMeeting(const QString &subject,
	                                    const QDateTime &start,
	                                    int minutes,
	                                    const QStringList &parties) const {
		auto scheduler = kvtest::onSdk([subject, start, minutes, parties] {
			auto info = kestrova::Factory::get()->createConferenceInfo();
			info->setSubject(subject.toStdString());
			info->setDateTime(time_t(start.toSecsSinceEpoch()));
			info->setDuration(minutes);
			std::list<std::shared_ptr<kestrova::ParticipantInfo>> infos;
			for (const auto &party : parties)
				infos.push_back(
				    kestrova::Factory::get()->createParticipantInfo(kestrova::Address::parse(party.toStdString())));
			info->setParticipantInfos(infos);
			auto scheduler = CoreModel::instance()->getCore()->createConferenceScheduler();
			scheduler->setInfo(info);
			return scheduler;
		});
		if (!waitReady(scheduler)) return QString();
		settle();
		return kvtest::onSdk(
		    [scheduler] { return QString::fromStdString(scheduler->getInfo()->getUri()->asStringUriOnly()); });
	}

	// The organizer cancels the meeting at that address on the server; false when the server did not.
	Q_INVOKABLE bool cancelMeeting(const QString &uri) const {
		auto scheduler = kvtest::onSdk([uri]() -> std::shared_ptr<kestrova::ConferenceScheduler> {
			auto info = find(uri.toStdString());
			if (!info) return nullptr;
			auto scheduler = CoreModel::instance()->getCore()->createConferenceScheduler();
			scheduler->cancelConference(info);
			return scheduler;
		});
		const bool done = scheduler && waitReady(scheduler);
		settle();
		return done;
	}

	// A party sends the default account an invitation to a meeting the party organizes.
	Q_INVOKABLE void receiveMeeting(const QString &from,
	                                const QString &uri,
	                                const QString &subject,
	                                const QDateTime &start,
	                                int minutes) const {
		kvtest::onSdk([=] {
			auto core = CoreModel::instance()->getCore();
			auto account = core->getDefaultAccount();
			if (!account) return;
			auto info = kestrova::Factory::get()->createConferenceInfo();
			info->setUri(kestrova::Address::parse(uri.toStdString()));
			info->setSubject(subject.toStdString());
			info->setDateTime(time_t(start.toSecsSinceEpoch()));
			info->setDuration(minutes);
			info->setOrganizer(kestrova::Address::parse(from.toStdString()));
			info->setParticipantInfos(
			    {kestrova::Factory::get()->createParticipantInfo(account->getParams()->getIdentityAddress()->clone())});
			kestrova::sim::receiveInvitation(account, from.toStdString(), info);
		});
		settle();
	}

	// The state the service keeps for the meeting at that address (0 new, 1 updated, 2 cancelled), -1 when it
	// keeps none.
	Q_INVOKABLE int meetingState(const QString &uri) const {
		return kvtest::onSdk([uri] {
			auto info = find(uri.toStdString());
			return info ? int(info->getState()) : -1;
		});
	}

	// Every meeting of the default account is deleted from the service.
	Q_INVOKABLE void forgetMeetings() const {
		kvtest::onSdk([] {
			auto core = CoreModel::instance()->getCore();
			auto account = core->getDefaultAccount();
			if (!account) return;
			for (const auto &info : account->getConferenceInformationList())
				core->deleteConferenceInformation(info);
		});
		settle();
	}

	// The conference server refuses every meeting request (its schedulers end in Error) until told otherwise.
	Q_INVOKABLE void refuseMeetings(bool refuse) const {
		kvtest::onSdk([refuse] { kestrova::sim::refuseMeetings(refuse); });
	}

	// The service refuses (or no longer refuses) the invitations of the party at that address.
	Q_INVOKABLE void refuseInvitations(const QString &address, bool refuse) const {
		kvtest::onSdk([address, refuse] {
			kestrova::sim::setCallAnswer(address.toStdString(),
			                             refuse ? kestrova::sim::CallAnswer::Refuse : kestrova::sim::CallAnswer::Ring);
		});
	}

	// The meetings the service keeps for the default account.
	Q_INVOKABLE int meetingCount() const {
		return kvtest::onSdk([] {
			auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			return account ? int(account->getConferenceInformationList().size()) : 0;
		});
	}

	// The invitations that party received from the application's core so far.
	Q_INVOKABLE int invitationCount(const QString &party) const {
		return kvtest::onSdk([party] {
			return int(kestrova::sim::receivedInvitations(CoreModel::instance()->getCore(), party.toStdString()).size());
		});
	}

	// The calls of the application's core to that address.
	Q_INVOKABLE int callsTo(const QString &uri) const {
		return kvtest::onSdk([uri] {
			auto wanted = kestrova::Address::parse(uri.toStdString());
			int count = 0;
			for (const auto &call : CoreModel::instance()->getCore()->getCalls())
				if (wanted && call->getRemoteAddress() && call->getRemoteAddress()->weakEqual(wanted)) ++count;
			return count;
		});
	}

	// The application's meeting list has ended every reload asked so far (false when one never ends).
	Q_INVOKABLE bool settle() const {
		auto list = App::instance() ? App::instance()->getConferenceInfoList() : nullptr;
		return !list || kvtest::settle(list.get());
	}

private:
	// SDK thread: the default account's meeting at that address, or null.
	static std::shared_ptr<kestrova::ConferenceInfo> find(const std::string &uri) {
		auto account = CoreModel::instance()->getCore()->getDefaultAccount();
		if (!account) return nullptr;
		auto wanted = kestrova::Address::parse(uri);
		for (const auto &info : account->getConferenceInformationList())
			if (info->getUri() && wanted && info->getUri()->weakEqual(wanted)) return info;
		return nullptr;
	}

	static bool waitReady(const std::shared_ptr<kestrova::ConferenceScheduler> &scheduler) {
		return QTest::qWaitFor(
		    [scheduler] {
			    return kvtest::onSdk(
			        [scheduler] { return scheduler->getState() == kestrova::ConferenceScheduler::State::Ready; });
		    },
		    30000);
	}
};
