// The user's presence: chosen (explicit), set by the application (automatic) or given back to the application
// (reset); it switches the contact lists' subscriptions, the account's notifications and the ringing.
#include <QDebug>
#include <kestrova/config.hh>
#include <kestrova/friend.hh>

#include "AccountModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

bool AccountModel::sSubscriptionsOff = false;

void AccountModel::setPresence(KestrovaEnums::Presence presence, bool userInitiated, bool resetToAuto, QString note) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto p = params();
	if (!p || !p->publishEnabled()) {
		qDebug().noquote() << log().arg(
		    QStringLiteral("cannot set presence as publish is disabled in account params, return"));
		return;
	}
	qDebug().noquote() << log().arg(QStringLiteral("presence set request to: ") + KestrovaEnums::toString(presence) +
	                                QStringLiteral(" | user initiated? ") +
	                                (userInitiated ? QStringLiteral("true") : QStringLiteral("false")) +
	                                QStringLiteral(" | reset to auto? ") +
	                                (resetToAuto ? QStringLiteral("true") : QStringLiteral("false")));
	auto core = CoreModel::sdkCore();
	if (!core || core->getGlobalState() != kestrova::GlobalState::On) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to set presence this time as core state is not ON"));
		return;
	}
	if (presence == KestrovaEnums::Presence::Undefined) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to set Undefined presence"));
		return;
	}
	const std::string section = ToolModel::configAccountSection(mMonitor);
	auto config = core->getConfig();
	if (!userInitiated && !resetToAuto) {
		const std::string explicitPresence = config->getString(section, "explicit_presence", "");
		if (!explicitPresence.empty()) {
			qDebug().noquote() << log().arg(
			    QStringLiteral("Ignoring automatic presence update, as user already set a presence explicitely : ") +
			    Utils::fromSdkString(explicitPresence));
			return;
		}
	}
	if (userInitiated) {
		config->setString(section, "explicit_presence", Utils::toSdkString(KestrovaEnums::toString(presence)));
		config->sync();
	}
	if (resetToAuto) {
		config->cleanEntry(section, "explicit_presence");
		config->sync();
	}
	config->setString(section, "presence_note", Utils::toSdkString(note));
	config->sync();

	core->setPresenceModel(ToolModel::appPresenceToCorePresenceModel(presence, note));
	// Contact lists not read yet start with their subscriptions on: they are walked, and so read, only to switch
	// them off or back on, so that a start's first presence does not read every stored contact before the window.
	const bool subscribe = presence != KestrovaEnums::Presence::Offline;
	if (!subscribe || sSubscriptionsOff) {
		for (const auto &list : core->getFriendsLists())
			list->enableSubscriptions(subscribe);
		sSubscriptionsOff = !subscribe;
	}

	bool allowed = true;
	switch (presence) {
		case KestrovaEnums::Presence::Offline:
		case KestrovaEnums::Presence::DoNotDisturb:
			allowed = false;
			break;
		case KestrovaEnums::Presence::Away:
			allowed = config->getBool(section, "allow_notifications_in_presence_away", true);
			break;
		case KestrovaEnums::Presence::Busy:
			allowed = config->getBool(section, "allow_notifications_in_presence_busy", true);
			break;
		default:
			break;
	}
	setNotificationsAllowed(allowed);

	if (!SettingsModel::dndEnabled(config)) {
		if (auto settings = SettingsModel::instance())
			settings->enableRinging(presence != KestrovaEnums::Presence::DoNotDisturb);
	}
	emit presenceChanged(presence, userInitiated);
}
