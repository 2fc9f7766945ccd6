// The setters of an account: each one copies the parameters, changes the copy and hands it back to the account.
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <kestrova/config.hh>
#include <kestrova/factory.hh>
#include <kestrova/nat_policy.hh>

#include "AccountModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

namespace {

QString boolText(bool value) {
	return value ? QStringLiteral("true") : QStringLiteral("false");
}

// True when the path names a file inside the folder (after "..", "." and links of its folders are resolved).
bool isInside(const QString &path, const QString &folder) {
	// Only the folder part is resolved, so a file that is already gone can still be placed, and a
	// link in the last position is judged by where it lies, not by its target. canonicalFilePath
	// gives an empty text for a folder that does not exist, which the next test counts as outside.
	const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
	const QString root = QFileInfo(folder).canonicalFilePath();
	// The added slash keeps a sibling with a longer name out: for the folder /data/avatars,
	// /data/avatars/old/a.png is inside, while /data/avatars2/a.png is not, though its parent
	// starts with the same letters.
	return !parent.isEmpty() && !root.isEmpty() && (parent == root || parent.startsWith(root + QLatin1Char('/')));
}

} // namespace

// The last step of the setters that change parameters. They emit their change signal only after
// true, so a refusal leaves listeners with the old value and one setValueFailed. A model without
// an account takes the same refusal path.
bool AccountModel::applyParams(const std::shared_ptr<kestrova::AccountParams> &copy, const QString &value) {
	if (mMonitor && mMonitor->setParams(copy) == 0) return true;
	qWarning().noquote() << log().arg(QStringLiteral("The account refused its new parameters for ") + value);
	emit setValueFailed(
	    QCoreApplication::translate("AccountModel", "set_account_params_refused_error_message").arg(value));
	return false;
}

// Flushes the core's whole configuration, not just this account's section. Without a core or a
// configuration there is nothing to flush, and that counts as success.
bool AccountModel::writeConfiguration() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto core = CoreModel::sdkCore();
	auto config = core ? core->getConfig() : nullptr;
	if (!config || config->sync() == 0) return true;
	const QString reason = Utils::fromSdkString(config->getWriteError());
	qWarning().noquote() << log().arg(QStringLiteral("The account's parameters are not written: ") + reason);
	emit setValueFailed(QCoreApplication::translate("AccountModel", "account_params_not_written_error_message").arg(reason));
	return false;
}

// A null result has two meanings, told apart by ok: true with null means the text was empty and
// clears the address, false means the text was refused and the error has already been emitted.
// Callers must test ok before they look at the pointer. A missing core also counts as a refusal.
std::shared_ptr<kestrova::Address>
AccountModel::readAddress(const QString &text, const char *errorId, const char *logText, bool emptyClears, bool *ok) {
	*ok = true;
	if (emptyClears && text.isEmpty()) return nullptr;
	auto core = CoreModel::sdkCore();
	auto address = core ? core->interpretUrl(Utils::toSdkString(text), false) : nullptr;
	if (!address) {
		*ok = false;
		emit setValueFailed(QCoreApplication::translate("AccountModel", errorId).arg(text));
		qWarning().noquote() << log().arg(QString::fromLatin1(logText) + QLatin1Char(' ') + text);
	}
	return address;
}

void AccountModel::setOptionalAddress(OptionalAddress which, const QString &text) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	using P = kestrova::AccountParams;
	// One row holds all that differs between the four optional addresses: the texts of the error,
	// the setter and getter of the parameters, and the signal to emit. The member pointers let a
	// single body serve them all.
	struct Field {
		const char *errorId; // the error shown when the text is no address
		const char *logText;
		void (P::*set)(const std::shared_ptr<const kestrova::Address> &);
		std::shared_ptr<const kestrova::Address> (P::*get)() const;
		void (AccountModel::*changed)(QString);
	};
	static const Field fields[] = {
	    {"set_conference_factory_address_failed_error_message",
	     "Unable to set ConferenceFactoryAddress address, failed creating address from",
	     &P::setConferenceFactoryAddress, &P::getConferenceFactoryAddress,
	     &AccountModel::conferenceFactoryAddressChanged},
	    {"set_audio_conference_factory_address_failed_error_message",
	     "Unable to set AudioVideoConferenceFactoryAddress address, failed creating address from",
	     &P::setAudioVideoConferenceFactoryAddress, &P::getAudioVideoConferenceFactoryAddress,
	     &AccountModel::audioVideoConferenceFactoryAddressChanged},
	    {"set_voicemail_address_failed_error_message", "Unable to set VoicemailAddress, failed creating address from",
	     &P::setVoicemailAddress, &P::getVoicemailAddress, &AccountModel::voicemailAddressChanged},
	    {"set_mwi_server_address_failed_error_message", "Unable to set MWI address, failed creating address from",
	     &P::setMwiServerAddress, &P::getMwiServerAddress, &AccountModel::mwiServerAddressChanged},
	};
	// The enum value is the row number, so the rows must stay in the order of OptionalAddress:
	// Voicemail is 2 and picks the third row. A new enumerator needs its row at the same position.
	const Field &field = fields[int(which)];
	bool ok;
	auto value = readAddress(text, field.errorId, field.logText, true, &ok);
	if (!ok || !params()) return;
	// A new MWI server address restarts the subscription: the same one is not written again.
	if (which == OptionalAddress::MwiServer) {
		auto current = (*params().*field.get)();
		// Nothing is written or announced when both addresses are absent or both are equal. If
		// only one of them exists, the address is being added or cleared and the change goes on.
		if ((!value && !current) || (value && current && value->weakEqual(current))) return;
	}
	auto copy = params()->clone();
	(*copy.*field.set)(value);
	if (!applyParams(copy, text)) return;
	// Listeners receive the text as it was given, not the address that was read from it; an empty
	// text tells them the address was cleared.
	emit(this->*field.changed)(text);
	// Calls forwarded to the voicemail follow the new address, or are no longer forwarded without one.
	if (which == OptionalAddress::Voicemail)
		if (auto settings = SettingsModel::instance()) settings->applyCallForwarding();
}

void AccountModel::setConferenceFactoryAddress(QString address) {
	setOptionalAddress(OptionalAddress::ConferenceFactory, address);
}
void AccountModel::setAudioVideoConferenceFactoryAddress(QString address) {
	setOptionalAddress(OptionalAddress::AudioVideoConferenceFactory, address);
}
void AccountModel::setVoicemailAddress(QString address) {
	setOptionalAddress(OptionalAddress::Voicemail, address);
}
void AccountModel::setMwiServerAddress(QString address) {
	setOptionalAddress(OptionalAddress::MwiServer, address);
}

void AccountModel::setRegistrarUri(QString registrarUri) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	bool ok;
	// Passing false for emptyClears means an empty text is not taken as a request to clear the
	// server. Past the check below, value is therefore not null and can be dereferenced.
	auto value = readAddress(registrarUri, "set_server_address_failed_error_message",
	                         "Unable to set ServerAddress, failed creating address from", false, &ok);
	if (!ok || !params()) return;
	// A transport written in the text is kept; a text without one keeps the server's transport.
	if (auto current = params()->getServerAddress(); current && !value->hasUriParam("transport"))
		value->setTransport(current->getTransport());
	auto copy = params()->clone();
	copy->setServerAddress(value);
	if (!applyParams(copy, registrarUri)) return;
	// What is announced is what is stored.
	emit registrarUriChanged(ToolModel::addressText(value));
	emit transportChanged(value->getTransport());
}

// The text is parsed by the factory, so unlike the other addresses it needs no running core. It is
// checked before the parameters are touched.
void AccountModel::setOutboundProxyUri(QString uri) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// No text is no proxy: a save of an account without one must not report a failure every time.
	auto address = uri.isEmpty() ? nullptr : kestrova::Factory::get()->createAddress(Utils::toSdkString(uri));
	if (!address && !uri.isEmpty()) {
		emit setValueFailed(
		    QCoreApplication::translate("AccountModel", "set_outbound_proxy_uri_failed_error_message").arg(uri));
		return;
	}
	if (!params()) return;
	auto copy = params()->clone();
	// The whole route list is replaced, so the account ends up with one route or none, whatever it
	// had before.
	copy->setRoutesAddresses(address ? std::list<std::shared_ptr<kestrova::Address>>{address}
	                                 : std::list<std::shared_ptr<kestrova::Address>>{});
	if (applyParams(copy, uri)) emit outboundProxyUriChanged(uri);
}

void AccountModel::setTransport(kestrova::TransportType transport, bool apply) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto p = params();
	if (!p || !p->getServerAddress()) return;
	auto copy = p->clone();
	// The address is cloned because the one returned belongs to the parameters still in use;
	// changing the clone leaves them alone until the copy is applied.
	auto server = p->getServerAddress()->clone();
	server->setTransport(transport);
	copy->setServerAddress(server);
	// With apply false the copy is dropped: the account keeps its transport, and the two signals
	// below only tell listeners what the transport and server text would be. With apply true a
	// refusal stops both signals.
	if (apply && !applyParams(copy, KestrovaEnums::toString(KestrovaEnums::fromSdk(transport)))) return;
	emit transportChanged(transport);
	emit registrarUriChanged(ToolModel::addressText(server, ToolModel::AddressText::Full));
}

void AccountModel::setIceEnabled(bool enabled) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	// An existing policy is reused so that its other settings, such as the STUN server, survive.
	// Only an account without one gets a new policy, which has to come from the account's own
	// core.
	auto policy = copy->getNatPolicy();
	if (!policy) {
		auto core = mMonitor->getCore();
		if (!core) return;
		policy = core->createNatPolicy();
	}
	policy->enableIce(enabled);
	copy->setNatPolicy(policy);
	if (applyParams(copy, boolText(enabled))) emit iceEnabledChanged(enabled);
}

void AccountModel::setStunServer(QString stunServer) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	auto policy = copy->getNatPolicy();
	if (!policy) {
		auto core = mMonitor->getCore();
		if (!core) return;
		policy = core->createNatPolicy();
	}
	policy->setStunServer(Utils::toSdkString(stunServer));
	// STUN follows the text: a server name turns it on and an empty text turns it off, so no
	// separate switch has to be kept in step.
	policy->enableStun(!stunServer.isEmpty());
	copy->setNatPolicy(policy);
	if (applyParams(copy, stunServer)) emit stunServerChanged(stunServer);
}

void AccountModel::setAvpfEnabled(bool enabled) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	// False writes Disabled explicitly.
	copy->setAvpfMode(enabled ? kestrova::AVPFMode::Enabled : kestrova::AVPFMode::Disabled);
	if (applyParams(copy, boolText(enabled))) emit avpfEnabledChanged(enabled);
}

void AccountModel::setBundleModeEnabled(bool enabled) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	copy->enableRtpBundle(enabled);
	if (applyParams(copy, boolText(enabled))) emit bundleModeEnabledChanged(enabled);
}

void AccountModel::setExpire(int expire) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	copy->setExpires(expire);
	if (applyParams(copy, QString::number(expire))) emit expireChanged(expire);
}

void AccountModel::setKepaServerUrl(QString url) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	copy->setKepaServerUrl(Utils::toSdkString(url));
	if (applyParams(copy, url)) emit kepaServerUrlChanged(url);
}

void AccountModel::setOutboundProxyEnabled(bool enabled) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	// Only the switch changes here; the route list written by setOutboundProxyUri stays as it is.
	copy->enableOutboundProxy(enabled);
	if (applyParams(copy, boolText(enabled))) emit outboundProxyEnabledChanged(enabled);
}

void AccountModel::setDialPlan(int index) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	std::string callingCode, isoCode;
	// The index -1 stands for no dial plan: the lookup is skipped and both codes are written
	// empty, which clears the prefix.
	if (index != -1) {
		auto plans = kestrova::Factory::get()->getDialPlans();
		// The range is checked before std::next, which must not step past the end of the list.
		// With three plans, -1 to 2 are accepted, while 3 or -2 is logged and leaves the account
		// unchanged, without setValueFailed.
		if (index < 0 || size_t(index) >= plans.size()) {
			qWarning().noquote() << log().arg(QStringLiteral("No dial plan at index %1").arg(index));
			return;
		}
		auto plan = *std::next(plans.begin(), index);
		callingCode = plan->getCountryCallingCode();
		isoCode = plan->getIsoCountryCode();
	}
	if (!params()) return;
	auto copy = params()->clone();
	copy->setInternationalPrefix(callingCode);
	copy->setInternationalPrefixIsoCountryCode(isoCode);
	if (applyParams(copy, QString::number(index))) emit dialPlanChanged(index);
}

void AccountModel::setDisplayName(QString displayName) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto p = params();
	if (!p || !p->getIdentityAddress()) return;
	auto copy = p->clone();
	// The display name is part of the identity address, so that address is cloned, renamed and put
	// back whole. An account without an identity has nowhere to keep a name.
	auto identity = p->getIdentityAddress()->clone();
	identity->setDisplayName(Utils::toSdkString(displayName));
	copy->setIdentityAddress(identity);
	if (!applyParams(copy, displayName)) return;
	auto core = CoreModel::sdkCore();
	// The default account is not changed here: the core model's signal is sent again with the
	// current one so that its listeners read the new name.
	if (core) emit CoreModel::instance()->defaultAccountChanged(core, core->getDefaultAccount());
}

void AccountModel::setPictureUri(QString pictureUri) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto p = params();
	if (!p) return;
	// Read before the change, since afterwards the account no longer tells which file it used.
	const QString previous = Utils::fromSdkString(p->getPictureUri());
	auto copy = p->clone();
	copy->setPictureUri(Utils::toSdkString(pictureUri));
	// The old file goes only once the account no longer names it, and never when it is the picture kept.
	if (!applyParams(copy, pictureUri)) return;
	if (!previous.isEmpty() && previous != pictureUri) {
		const QString prefix = QStringLiteral("image://%1/").arg(QStringLiteral("avatar"));
		const QString folder = AppPaths::avatarsFolder();
		const QString path = previous.startsWith(prefix) ? folder + previous.mid(prefix.size()) : previous;
		// The order matters: remove runs only after the path is found inside the avatars folder. A
		// failure of either test is just logged, and the new picture stays set.
		if (!isInside(path, folder) || !QFile::remove(path))
			qWarning().noquote() << log().arg(QStringLiteral("Cannot delete old avatar file at ") + path);
	}
	auto core = CoreModel::sdkCore();
	if (core) emit CoreModel::instance()->defaultAccountChanged(core, core->getDefaultAccount());
}

void AccountModel::setRegisterEnabled(bool enabled) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (!params()) return;
	auto copy = params()->clone();
	copy->enableRegister(enabled);
	if (!applyParams(copy, boolText(enabled))) return;
	// The refresh comes after the parameters are accepted, so that it runs with registration
	// enabled.
	if (enabled) mMonitor->refreshRegister();
	emit registerEnabledChanged(enabled);
}

void AccountModel::setDefault() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto core = CoreModel::sdkCore();
	// No signal is emitted here; the core is handed the account and the model keeps no flag of its
	// own.
	if (core && mMonitor) core->setDefaultAccount(mMonitor);
}

void AccountModel::setNotificationsAllowed(bool allowed) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto core = mMonitor ? mMonitor->getCore() : nullptr;
	const std::string section = getConfigAccountUiSection();
	if (!core || section.empty()) {
		qWarning().noquote() << log().arg(QStringLiteral("No identity: the notification choice cannot be kept"));
		return;
	}
	// The choice lives in the configuration under the account's section, not in its parameters, so
	// applyParams is not involved. It is not flushed here. setPresence also ends up in this
	// method, so a later presence change replaces the value.
	core->getConfig()->setBool(section, "notifications_allowed", allowed);
	emit notificationsAllowedChanged(allowed);
}
