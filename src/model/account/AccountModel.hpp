#pragma once

#include <QObject>
#include <QString>
#include <kestrova/account.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/conference_info.hh>
#include <kestrova/core.hh>
#include <kestrova/dial_plan.hh>
#include <kestrova/enums.hh>
#include <kestrova/message_waiting_indication.hh>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// What the voicemail server last said about an account; shared by every model of that account.
struct AccountUserData {
	int voicemailCount = 0;
	bool showMwi = false;
};

// One SIP account on the SDK thread: relays its callbacks and the core's news about it, reads and changes its
// parameters, publishes the presence and removes the account. Keeps no copy of the account's state.
class AccountModel : public Listener<kestrova::Account, kestrova::AccountListener>,
                     public kestrova::AccountListener,
                     public AbstractObject {
	Q_OBJECT
public:
	explicit AccountModel(const std::shared_ptr<kestrova::Account> &account);
	~AccountModel() override;

	std::shared_ptr<kestrova::Account> getAccount() const;

	// Read from the SDK each time; an account without parameters gives the empty text, false or 0.
	QString getAudioVideoConferenceFactoryAddress() const;
	bool getAvpfEnabled() const;
	bool getBundleModeEnabled() const;
	std::list<std::shared_ptr<kestrova::ChatRoom>> getChatRooms() const;
	QString getConferenceFactoryAddress() const;
	// "ui_" and the identity's URI; empty when the account has no identity.
	std::string getConfigAccountUiSection() const;
	int getExpire() const;
	bool getForwardToVoicemailInDndPresence() const;
	bool getIceEnabled() const;
	QString getKepaServerUrl() const;
	int getMissedCallsCount() const;
	QString getMwiServerAddress() const;
	bool getNotificationsAllowed() const;
	bool getOutboundProxyEnabled() const;
	QString getOutboundProxyUri() const;
	KestrovaEnums::Presence getPresence() const;
	QString getRegistrarUri() const;
	bool getShowMwi() const;
	QString getStunServer() const;
	kestrova::TransportType getTransport() const;
	int getUnreadMessagesCount() const;
	QString getVoicemailAddress() const;
	int getVoicemailCount() const;

	static QString dialPlanAsString(const std::shared_ptr<kestrova::DialPlan> &dialPlan);

	void removeAccount();
	void refreshUnreadNotifications();
	void resetMissedCallsCount();
	void onDefaultAccountChanged();

	// Setters (AccountModelParams.cpp). Each one changes a copy of the parameters and hands it to the account.
	void setAudioVideoConferenceFactoryAddress(QString address);
	void setAvpfEnabled(bool enabled);
	void setBundleModeEnabled(bool enabled);
	void setConferenceFactoryAddress(QString address);
	void setDefault();
	void setDialPlan(int index);
	void setDisplayName(QString displayName);
	void setExpire(int expire);
	void setIceEnabled(bool enabled);
	void setKepaServerUrl(QString url);
	void setMwiServerAddress(QString address);
	void setNotificationsAllowed(bool allowed);
	void setOutboundProxyEnabled(bool enabled);
	void setOutboundProxyUri(QString uri);
	void setPictureUri(QString pictureUri);
	void setRegisterEnabled(bool enabled);
	void setRegistrarUri(QString registrarUri);
	void setStunServer(QString stunServer);
	void setTransport(kestrova::TransportType transport, bool apply);
	void setVoicemailAddress(QString address);
	// Writes the configuration file, where the account's parameters live; false, told through setValueFailed,
	// when it cannot be written.
	bool writeConfiguration();

	// Presence (AccountModelPresence.cpp).
	void setPresence(KestrovaEnums::Presence presence, bool userInitiated, bool resetToAuto, QString note);

	// The user's words for why the account's last registration failed, when more is known than the failure
	// itself (refused credentials, no answer, no such server, a refused certificate); empty otherwise.
	static QString registrationFailure(const std::shared_ptr<kestrova::Account> &account);

	static std::shared_ptr<AccountUserData> getUserData(const std::shared_ptr<kestrova::Account> &account);
	static void setUserData(const std::shared_ptr<kestrova::Account> &account,
	                        std::shared_ptr<AccountUserData> &data);
	static void removeUserData(const std::shared_ptr<kestrova::Account> &account);

	// kestrova::AccountListener
	void onRegistrationStateChanged(const std::shared_ptr<kestrova::Account> &account,
	                                kestrova::RegistrationState state,
	                                const std::string &message) override;
	void onMessageWaitingIndicationChanged(
	    const std::shared_ptr<kestrova::Account> &account,
	    const std::shared_ptr<const kestrova::MessageWaitingIndication> &notification) override;
	void onConferenceInformationUpdated(const std::shared_ptr<kestrova::Account> &account,
	                                    const std::list<std::shared_ptr<kestrova::ConferenceInfo>> &infos) override;

signals:
	void registrationStateChanged(const std::shared_ptr<kestrova::Account> &account,
	                              kestrova::RegistrationState state,
	                              const std::string &message);
	void conferenceInformationUpdated(const std::shared_ptr<kestrova::Account> &account,
	                                  const std::list<std::shared_ptr<kestrova::ConferenceInfo>> &infos);
	void defaultAccountChanged(bool isDefault);
	void pictureUriChanged(QString uri);
	void unreadNotificationsChanged(int unreadMessagesCount, int unreadCallsCount);
	void displayNameChanged(QString displayName);
	void dialPlanChanged(int index);
	void registerEnabledChanged(bool enabled);
	void notificationsAllowedChanged(bool value);
	void mwiServerAddressChanged(QString value);
	void transportChanged(kestrova::TransportType value);
	void registrarUriChanged(QString value);
	void outboundProxyUriChanged(QString value);
	void outboundProxyEnabledChanged(bool value);
	void stunServerChanged(QString value);
	void iceEnabledChanged(bool value);
	void avpfEnabledChanged(bool value);
	void bundleModeEnabledChanged(bool value);
	void expireChanged(int value);
	void conferenceFactoryAddressChanged(QString value);
	void audioVideoConferenceFactoryAddressChanged(QString value);
	void kepaServerUrlChanged(QString value);
	void removed();
	void voicemailCountChanged(int count);
	void showMwiChanged(bool show);
	void voicemailAddressChanged(QString value);
	void presenceChanged(KestrovaEnums::Presence presence, bool userInitiated);
	void setValueFailed(QString errorMessage);

private:
	// Whether a presence switched the contact lists' subscriptions off (SDK thread only; one core at a time).
	static bool sSubscriptionsOff;
	std::shared_ptr<const kestrova::AccountParams> params() const;
	void onAccountRemoved(const std::shared_ptr<kestrova::Account> &account);
	// Removes the account's credentials and shared record, then tells the owners.
	void completeRemoval(const QString &authInfoLog);
	// Hands a changed copy to the account. On a refusal, reports it (value: the refused value as text).
	bool applyParams(const std::shared_ptr<kestrova::AccountParams> &copy, const QString &value);
	// The address read from the text, or null after reporting the refusal.
	std::shared_ptr<kestrova::Address>
	readAddress(const QString &text, const char *errorId, const char *logText, bool emptyClears, bool *ok);
	// The optional addresses (conference factories, voicemail, MWI server): an empty text clears one.
	enum class OptionalAddress { ConferenceFactory, AudioVideoConferenceFactory, Voicemail, MwiServer };
	void setOptionalAddress(OptionalAddress which, const QString &text);
	void announceNameAndPicture();

	bool toRemove = false;
	static std::map<std::shared_ptr<kestrova::Account>, std::shared_ptr<AccountUserData>> userDataMap;

	DECLARE_ABSTRACT_OBJECT
};
