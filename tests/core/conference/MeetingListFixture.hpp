#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <string>
#include <vector>

#include "core/conference/ConferenceInfoList.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/FixedNow.hpp"
#include "tool/Utils.hpp"

namespace kvtest {

const std::string ListMe = "sip:me@example.org";
const std::string ListOther = "sip:other@example.org";
const std::string ListParty = "sip:ann@example.org";

// SDK thread: the account of that identity, added when missing; the default account stays as it is.
inline std::shared_ptr<kestrova::Account> accountOf(const std::string &identity) {
	auto core = CoreModel::instance()->getCore();
	auto address = kestrova::Address::parse(identity);
	for (const auto &existing : core->getAccountList())
		if (existing->getParams()->getIdentityAddress()->weakEqual(address)) return existing;
	auto params = core->createAccountParams();
	params->setIdentityAddress(address);
	auto account = core->createAccount(params);
	core->addAccount(account);
	return account;
}

// A meeting at that address, from start for that many minutes, organized by the organizer (none when empty), with
// those invited (an empty address: an invitation without address).
inline std::shared_ptr<kestrova::ConferenceInfo> meetingInfo(const std::string &uri,
                                                             const std::string &subject,
                                                             const QDateTime &start,
                                                             int minutes,
                                                             const std::string &organizer,
                                                             const std::vector<std::string> &invited) {
	auto info = kestrova::Factory::get()->createConferenceInfo();
	info->setUri(kestrova::Address::parse(uri));
	info->setSubject(subject);
	info->setDateTime(time_t(start.toSecsSinceEpoch()));
	info->setDuration(minutes);
	if (!organizer.empty()) info->setOrganizer(kestrova::Address::parse(organizer));
	std::list<std::shared_ptr<kestrova::ParticipantInfo>> participants;
	for (const auto &address : invited)
		participants.push_back(
		    std::make_shared<kestrova::ParticipantInfo>(address.empty() ? nullptr : kestrova::Address::parse(address)));
	info->setParticipantInfos(participants);
	return info;
}

// From the UI thread: the party sends the account of that identity an invitation to a meeting organized by the
// party with that account invited.
inline void receiveMeeting(const std::string &identity,
                           const std::string &uri,
                           const std::string &subject,
                           const QDateTime &start,
                           int minutes = 30) {
	onSdk([=] {
		kestrova::sim::receiveInvitation(accountOf(identity), ListParty,
		                                 meetingInfo(uri, subject, start, minutes, ListParty, {identity}));
	});
}

// SDK thread: every meeting of the test's accounts is deleted.
inline void forgetMeetings() {
	auto core = CoreModel::instance()->getCore();
	for (const auto &identity : {ListMe, ListOther})
		for (const auto &info : accountOf(identity)->getConferenceInformationList())
			core->deleteConferenceInformation(info);
}

// The core delivers what it queued, the UI thread takes what came, and the list ends the reloads asked meanwhile;
// three rounds, for the reports that reports bring.
// From the UI thread, once per class: the core owner with its settings store, both accounts, the user's the default.
inline void startMeetingListCore() {
	startCore();
	onSdk([] {
		if (!SettingsModel::instance()) SettingsModel::create();
		accountOf(ListOther);
		useDefaultAccount(ListMe);
	});
}

inline bool settle(ConferenceInfoList *list) {
	for (int round = 0; round < 3; ++round) {
		onSdk([] { CoreModel::instance()->getCore()->iterate(); });
		QCoreApplication::processEvents();
		if (!QTest::qWaitFor([list] { return !list->isUpdating(); }, 60000)) return false;
	}
	return true;
}

// The day the cases live on: the date functions see its noon, in the zone of the moment, as now.
const QDate ListToday(2026, 3, 12);
inline void fixNoon() {
	fixed_now::set(QDateTime(ListToday, QTime(12, 0), Qt::LocalTime));
}

// That local time of today, or of a day around it.
inline QDateTime todayAt(int hour, int minute, int days = 0) {
	return QDateTime(Utils::getCurrentDateTime().date().addDays(days), QTime(hour, minute), Qt::LocalTime);
}

} // namespace kvtest
