/*
 * Mirrors one SDK account as an object whose properties QML can bind to. The constructor copies
 * the account's values on the SDK thread, and from then on the getters answer from those copies
 * without entering the SDK. Most writes leave as lSet... signals and come back through the
 * on...Changed methods, which store the value and notify. Connection settings take a longer path:
 * their setters change the local struct and clear isSaved, then save() carries the whole struct to
 * the SDK thread, or undo() fetches the stored one. Both finish later, back on the UI thread.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <kestrova/account.hh>
#include <memory>
#include <string>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

// Declarations are enough here, as the class holds these types through pointers and templates;
// their headers are included by the source files.
class AccountModel;
class CoreModel;

// One account on the UI side. Built on the SDK thread from the account, then lives on the UI thread and follows
// its model. The connection settings stay local until save(); the other writes are requests to the model, and
// the shown value follows the model's answer.
class AccountCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString contactAddress READ getContactAddress CONSTANT)
	Q_PROPERTY(QString identityAddress READ getIdentityAddress CONSTANT)
	Q_PROPERTY(QString domain READ getDomain CONSTANT)
	// Whether the account's calls can use ZRTP (not over the network: no library for it on this platform).
	Q_PROPERTY(bool zrtpAvailable READ getZrtpAvailable CONSTANT)
	Q_PROPERTY(QString pictureUri READ getPictureUri WRITE setPictureUri NOTIFY pictureUriChanged)
	Q_PROPERTY(KestrovaEnums::RegistrationState registrationState READ getRegistrationState NOTIFY
	               registrationStateChanged)
	Q_PROPERTY(bool isDefaultAccount READ getIsDefaultAccount NOTIFY defaultAccountChanged)
	Q_PROPERTY(int unreadNotifications READ getUnreadNotifications NOTIFY unreadNotificationsChanged)
	Q_PROPERTY(int unreadCallNotifications READ getUnreadCallNotifications NOTIFY unreadCallNotificationsChanged)
	Q_PROPERTY(int unreadMessageNotifications READ getUnreadMessageNotifications NOTIFY
	               unreadMessageNotificationsChanged)
	Q_PROPERTY(QString displayName READ getDisplayName WRITE setDisplayName NOTIFY displayNameChanged)
	Q_PROPERTY(QVariantList dialPlans READ getDialPlans CONSTANT)
	Q_PROPERTY(QVariantMap dialPlan READ getDialPlan WRITE setDialPlan NOTIFY dialPlanChanged)
	Q_PROPERTY(QString humaneReadableRegistrationState READ getHumaneReadableRegistrationState NOTIFY
	               registrationStateChanged)
	Q_PROPERTY(QString humaneReadableRegistrationStateExplained READ getHumaneReadableRegistrationStateExplained
	               NOTIFY registrationStateChanged)
	Q_PROPERTY(bool registerEnabled READ getRegisterEnabled WRITE setRegisterEnabled NOTIFY registerEnabledChanged)
	Q_PROPERTY(QVariantList devices READ getDevices WRITE setDevices NOTIFY devicesChanged)
	Q_PROPERTY(bool notificationsAllowed READ getNotificationsAllowed WRITE setNotificationsAllowed NOTIFY
	               notificationsAllowedChanged)
	Q_PROPERTY(QString mwiServerAddress READ getMwiServerAddress WRITE setMwiServerAddress NOTIFY
	               mwiServerAddressChanged)
	Q_PROPERTY(QStringList transports READ getTransports CONSTANT)
	Q_PROPERTY(QString transport READ getTransport WRITE setTransport NOTIFY transportChanged)
	Q_PROPERTY(QString registrarUri READ getRegistrarUri WRITE setRegistrarUri NOTIFY registrarUriChanged)
	Q_PROPERTY(QString outboundProxyUri READ getOutboundProxyUri WRITE setOutboundProxyUri NOTIFY
	               outboundProxyUriChanged)
	Q_PROPERTY(QString stunServer READ getStunServer WRITE setStunServer NOTIFY stunServerChanged)
	Q_PROPERTY(bool iceEnabled READ getIceEnabled WRITE setIceEnabled NOTIFY iceEnabledChanged)
	Q_PROPERTY(bool avpfEnabled READ getAvpfEnabled WRITE setAvpfEnabled NOTIFY avpfEnabledChanged)
	Q_PROPERTY(bool bundleModeEnabled READ getBundleModeEnabled WRITE setBundleModeEnabled NOTIFY
	               bundleModeEnabledChanged)
	Q_PROPERTY(int expire READ getExpire WRITE setExpire NOTIFY expireChanged)
	Q_PROPERTY(QString conferenceFactoryAddress READ getConferenceFactoryAddress WRITE setConferenceFactoryAddress
	               NOTIFY conferenceFactoryAddressChanged)
	Q_PROPERTY(QString audioVideoConferenceFactoryAddress READ getAudioVideoConferenceFactoryAddress WRITE
	               setAudioVideoConferenceFactoryAddress NOTIFY audioVideoConferenceFactoryAddressChanged)
	Q_PROPERTY(QString kepaServerUrl READ getKepaServerUrl WRITE setKepaServerUrl NOTIFY kepaServerUrlChanged)
	Q_PROPERTY(bool isSaved READ getIsSaved WRITE setIsSaved NOTIFY isSavedChanged)
	Q_PROPERTY(QString voicemailAddress READ getVoicemailAddress WRITE setVoicemailAddress NOTIFY
	               voicemailAddressChanged)
	Q_PROPERTY(KestrovaEnums::Presence presence READ getPresence WRITE setPresence NOTIFY presenceChanged)
	Q_PROPERTY(QColor presenceColor READ getPresenceColor NOTIFY presenceChanged)
	Q_PROPERTY(QUrl presenceIcon READ getPresenceIcon NOTIFY presenceChanged)
	Q_PROPERTY(QString presenceStatus READ getPresenceStatus NOTIFY presenceChanged)
	// Why the last registration failed, in the user's words, when more is known than the failure; else empty.
	Q_PROPERTY(QString registrationFailure READ getRegistrationFailure NOTIFY registrationStateChanged)
	Q_PROPERTY(QColor registrationColor READ getRegistrationColor NOTIFY registrationStateChanged)
	Q_PROPERTY(QUrl registrationIcon READ getRegistrationIcon NOTIFY registrationStateChanged)
	Q_PROPERTY(KestrovaEnums::Presence explicitPresence READ getExplicitPresence WRITE setExplicitPresence NOTIFY
	               presenceChanged)
	Q_PROPERTY(QString presenceNote READ getPresenceNote WRITE setPresenceNote NOTIFY presenceChanged)
	Q_PROPERTY(int maxPresenceNoteSize READ getMaxPresenceNoteSize CONSTANT)
	Q_PROPERTY(bool publishEnabled READ getPublishEnabled CONSTANT)
	Q_PROPERTY(int voicemailCount READ getVoicemailCount WRITE setVoicemailCount NOTIFY voicemailCountChanged)
	Q_PROPERTY(bool showMwi READ getShowMwi WRITE setShowMwi NOTIFY showMwiChanged)

public:
	// The connection settings: edited locally until save(), and carried between the threads as one value.
	struct ConnectionSettings {
		// This and the other addresses of the struct are held as full text, as
		// ToolModel::addressText() gives it.
		QString mwiServerAddress;
		// A transport name such as "TLS". It is turned back into the enumeration when the settings
		// are written into the model.
		QString transport;
		// This text can name a transport too, so it must agree with the field above;
		// applyIntoModel() sends it just when it differs from the model's.
		QString registrarUri;
		// The account's first route, or empty when it has none.
		QString outboundProxyUri;
		// Together with iceEnabled this comes from the account's NAT policy, or from a fresh
		// policy's defaults when it has none.
		QString stunServer;
		bool iceEnabled = false;
		bool avpfEnabled = false;
		bool bundleModeEnabled = false;
		int expire = 0;
		QString conferenceFactoryAddress;
		// Empty on the default account, this switches the meetings feature off.
		QString audioVideoConferenceFactoryAddress;
		QString kepaServerUrl;
		QString voicemailAddress;
		// Compares all members, so a new one is covered by itself. It must still be added by hand
		// to the constructor, applyIntoModel(), readFromModel() and reset(), or it would not be
		// loaded, saved or undone.
		bool operator==(const ConnectionSettings &other) const = default;
	};

	// Builds the core on the calling thread (the SDK thread), hands it to the UI thread and links it to its model.
	static QSharedPointer<AccountCore> create(const std::shared_ptr<kestrova::Account> &account);
	// Must run on the main thread; the deleter set in create() sees to that.
	~AccountCore() override;

	// Null for an empty core. The model's values are read and written on the SDK thread, so UI
	// code should post work to it rather than call it directly.
	const std::shared_ptr<AccountModel> &getModel() const {
		return mAccountModel;
	}

	QString getContactAddress() const {
		return mContactAddress;
	}
	QString getIdentityAddress() const {
		return mIdentityAddress;
	}
	QString getDomain() const {
		return mDomain;
	}
	// Read once when the core is built, hence a constant property.
	bool getZrtpAvailable() const {
		return mZrtpAvailable;
	}
	QString getPictureUri() const {
		return mPictureUri;
	}
	KestrovaEnums::RegistrationState getRegistrationState() const {
		return mRegistrationState;
	}
	// Its property is notified by registrationStateChanged, as the setter below emits nothing
	// itself.
	QString getRegistrationFailure() const {
		return mRegistrationFailure;
	}
	// Read on the SDK thread with each state: announced with the state that follows it.
	void setRegistrationFailure(const QString &failure) {
		mRegistrationFailure = failure;
	}
	bool getIsDefaultAccount() const {
		return mIsDefaultAccount;
	}
	// A field of its own, not the sum of the two counters below: setting one of those leaves this
	// one as it is.
	int getUnreadNotifications() const {
		return mUnreadNotifications;
	}
	// Stays 0 after construction until undo() or a setter brings the model's count; the same holds
	// for the messages.
	int getUnreadCallNotifications() const {
		return mUnreadCallNotifications;
	}
	int getUnreadMessageNotifications() const {
		return mUnreadMessageNotifications;
	}
	QString getDisplayName() const {
		return mDisplayName;
	}
	// Entry 0 is the blank plan, followed by the SDK's plans in their order.
	QVariantList getDialPlans() const {
		return mDialPlans;
	}
	QVariantMap getDialPlan() const {
		return mDialPlan;
	}
	// Both texts are made from the current state at each call and have no field of their own.
	QString getHumaneReadableRegistrationState() const;
	QString getHumaneReadableRegistrationStateExplained() const;
	bool getRegisterEnabled() const {
		return mRegisterEnabled;
	}
	QVariantList getDevices() const {
		return mDevices;
	}
	bool getNotificationsAllowed() const {
		return mNotificationsAllowed;
	}
	// Gives the edited value, saved or not, like the other getters that read mConnection.
	QString getMwiServerAddress() const {
		return mConnection.mwiServerAddress;
	}
	QStringList getTransports() const {
		return mTransports;
	}
	QString getTransport() const {
		return mConnection.transport;
	}
	QString getRegistrarUri() const {
		return mConnection.registrarUri;
	}
	QString getOutboundProxyUri() const {
		return mConnection.outboundProxyUri;
	}
	QString getStunServer() const {
		return mConnection.stunServer;
	}
	bool getIceEnabled() const {
		return mConnection.iceEnabled;
	}
	bool getAvpfEnabled() const {
		return mConnection.avpfEnabled;
	}
	bool getBundleModeEnabled() const {
		return mConnection.bundleModeEnabled;
	}
	int getExpire() const {
		return mConnection.expire;
	}
	QString getConferenceFactoryAddress() const {
		return mConnection.conferenceFactoryAddress;
	}
	QString getAudioVideoConferenceFactoryAddress() const {
		return mConnection.audioVideoConferenceFactoryAddress;
	}
	QString getKepaServerUrl() const {
		return mConnection.kepaServerUrl;
	}
	// False from the first edit of a connection setting until a save succeeds or an undo
	// completes.
	bool getIsSaved() const {
		return mIsSaved;
	}
	QString getVoicemailAddress() const {
		return mConnection.voicemailAddress;
	}
	KestrovaEnums::Presence getPresence() const {
		return mPresence;
	}
	QColor getPresenceColor() const;
	QUrl getPresenceIcon() const;
	QString getPresenceStatus() const;
	QColor getRegistrationColor() const;
	QUrl getRegistrationIcon() const;
	// Undefined stands for no presence chosen by hand; setPresenceNote() relies on this.
	KestrovaEnums::Presence getExplicitPresence() const {
		return mExplicitPresence;
	}
	QString getPresenceNote() const {
		return mPresenceNote;
	}
	// 140 unless the account's section of the configuration gives another number.
	int getMaxPresenceNoteSize() const {
		return mMaxPresenceNoteSize;
	}
	bool getPublishEnabled() const {
		return mPublishEnabled;
	}
	int getVoicemailCount() const {
		return mVoicemailCount;
	}
	bool getShowMwi() const {
		return mShowMwi;
	}

	// Requests: the value shown changes when the model reports back.
	void setPictureUri(QString uri);
	// Until onDisplayNameChanged() is called, getDisplayName() keeps returning the old name.
	void setDisplayName(QString name);
	// Takes a whole entry as found in dialPlans, not a position.
	void setDialPlan(QVariantMap dialPlan);
	void setRegisterEnabled(bool enabled);
	void setNotificationsAllowed(bool value);
	void setPresence(KestrovaEnums::Presence presence);
	// Unlike the requests above, this stores the note at once and then sends the current presence
	// again.
	void setPresenceNote(QString note);
	// Plain values.
	void setDevices(QVariantList devices);
	// Stores the value without asking the model, and announces it with presenceChanged like the
	// presence itself.
	void setExplicitPresence(KestrovaEnums::Presence presence);
	void setVoicemailCount(int count);
	void setShowMwi(bool show);
	// Called by each edit with false, and at the end of a save or an undo with its outcome.
	void setIsSaved(bool saved);
	// Connection settings: local until save().
	void setMwiServerAddress(QString value);
	// Expects one of the names in transports.
	void setTransport(QString value);
	void setRegistrarUri(QString value);
	void setOutboundProxyUri(QString value);
	void setStunServer(QString value);
	void setIceEnabled(bool value);
	void setAvpfEnabled(bool value);
	void setBundleModeEnabled(bool value);
	// Takes the number as it is; whether the account accepts it shows in the result of save().
	void setExpire(int value);
	void setConferenceFactoryAddress(QString value);
	void setAudioVideoConferenceFactoryAddress(QString value);
	void setKepaServerUrl(QString value);
	void setVoicemailAddress(QString value);

	// The three counters are independent, and each signal carries the new count.
	void setUnreadNotifications(int count);
	void setUnreadCallNotifications(int count);
	void setUnreadMessageNotifications(int count);

	// What the model reports.
	void onPictureUriChanged(QString uri);
	// Ends the round trip begun by setDisplayName(). The methods of this group store without
	// marking the core unsaved.
	void onDisplayNameChanged(QString name);
	void onDialPlanChanged(QVariantMap dialPlan);
	// The model's position of the plan (-1: none).
	void onDialPlanIndexChanged(int index);
	void onRegisterEnabledChanged(bool enabled);
	void onNotificationsAllowedChanged(bool value);
	void onDefaultAccountChanged(bool isDefault);
	// A report for a connection setting replaces an unsaved edit of the same field.
	void onMwiServerAddressChanged(QString value);
	void onTransportChanged(QString value);
	void onRegistrarUriChanged(QString value);
	void onOutboundProxyUriChanged(QString value);
	void onStunServerChanged(QString value);
	void onIceEnabledChanged(bool value);
	void onAvpfEnabledChanged(bool value);
	void onBundleModeEnabledChanged(bool value);
	void onExpireChanged(int value);
	void onConferenceFactoryAddressChanged(QString value);
	void onAudioVideoConferenceFactoryAddressChanged(QString value);
	void onKepaServerUrlChanged(QString value);
	void onVoicemailAddressChanged(QString value);
	// The account argument is not used. The message is passed on with the signal and not kept.
	void onRegistrationStateChanged(const std::shared_ptr<kestrova::Account> &account,
	                                kestrova::RegistrationState state,
	                                const std::string &message);

	// Position of the entry in dialPlans, -1 when it is none of them.
	int getDialPlanIndex(const QVariantMap &dialPlan) const;

	// A reference to the live struct, unsaved edits included: copy it before handing it to another
	// thread, as save() does.
	const ConnectionSettings &getConnectionSettings() const {
		return mConnection;
	}
	// Save and undo, on the SDK thread: the settings into the model, and the model's back.
	// False when the account refused a value or the configuration file could not be written.
	static bool writeIntoModel(const ConnectionSettings &settings, const std::shared_ptr<AccountModel> &model);
	// A null model gives default settings: empty texts, switches off and expire 0.
	static ConnectionSettings readFromModel(const std::shared_ptr<AccountModel> &model);
	// On the UI thread: shows the model's settings as they are, so the core is saved afterwards.
	void reset(const ConnectionSettings &settings);

	// Posts the removal and returns before it has happened.
	Q_INVOKABLE void removeAccount();
	// Returns at once. The outcome shows later in isSaved, with saved() emitted as well when there
	// were edits.
	Q_INVOKABLE void save();
	// Also refreshes the missed-call and unread-message counters from the model.
	Q_INVOKABLE void undo();
	// Asks the model for the automatic presence; the fields here change when it reports back.
	Q_INVOKABLE void resetToAutomaticPresence();

signals:
	void voicemailCountChanged();
	void showMwiChanged();
	void pictureUriChanged();
	// Emitted for each report, even when the state is the same as before, since the message or
	// failure text may differ.
	void registrationStateChanged(QString message);
	void conferenceInformationUpdated();
	// Carries the new value, like the counter signals after it, so its setter cannot share
	// applyReported(), which takes signals without arguments.
	void defaultAccountChanged(bool isDefault);
	void unreadNotificationsChanged(int unread);
	void unreadCallNotificationsChanged(int unread);
	void unreadMessageNotificationsChanged(int unread);
	void displayNameChanged();
	void dialPlanChanged();
	void registerEnabledChanged();
	void allAddressesChanged();
	void devicesChanged();
	void notificationsAllowedChanged();
	void mwiServerAddressChanged();
	void transportChanged();
	void registrarUriChanged();
	void outboundProxyUriChanged();
	void stunServerChanged();
	void iceEnabledChanged();
	void avpfEnabledChanged();
	void bundleModeEnabledChanged();
	void expireChanged();
	void conferenceFactoryAddressChanged();
	void audioVideoConferenceFactoryAddressChanged();
	void kepaServerUrlChanged();
	void removed();
	void isSavedChanged();
	// A save reached the account and its file (an undo makes the core saved too, but saves nothing).
	void saved();
	void voicemailAddressChanged();
	// Shared by presence, explicit presence, note and the colour, icon and text derived from them.
	void presenceChanged();
	void setValueFailed(QString error);

	// The signals from here on are requests towards the model. Emitting one changes no field of
	// the core.
	void lSetPictureUri(QString pictureUri);
	void lSetDefaultAccount();
	void lResetMissedCalls();
	void lResetUnreadMessages();
	void lRefreshNotifications();
	void lSetDisplayName(QString displayName);
	void lSetDialPlan(QVariantMap internationalPrefix);
	void lSetRegisterEnabled(bool enabled);
	void lSetNotificationsAllowed(bool value);
	// The defaults describe a choice made by the user; a note changed under automatic presence is
	// sent with userInitiated false.
	void lSetPresence(KestrovaEnums::Presence presence, bool userInitiated = true, bool resetToAuto = false);
	// The defaults are not what resetToAutomaticPresence() sends: it passes false and true.
	void lResetToAutomaticPresence(bool userInitiated = true, bool resetToAuto = false);

protected:
	// An empty core (subclasses in tests set the fields they need).
	AccountCore();

	// The values of constant properties, such as this one, are set during construction and have no
	// change signal.
	QString mContactAddress;
	QString mIdentityAddress;
	QString mDomain;
	// True just for an object built without an account; otherwise the account's answer replaces
	// it.
	bool mZrtpAvailable = true;
	QString mPictureUri;
	KestrovaEnums::RegistrationState mRegistrationState = KestrovaEnums::RegistrationState::None;
	QString mRegistrationFailure;
	bool mIsDefaultAccount = false;
	int mUnreadNotifications = 0;
	int mUnreadCallNotifications = 0;
	int mUnreadMessageNotifications = 0;
	QString mDisplayName;
	// SDK position n is found at n + 1, after the blank entry.
	QVariantList mDialPlans;
	QVariantMap mDialPlan;
	bool mRegisterEnabled = false;
	QVariantList mDevices;
	bool mNotificationsAllowed = false;
	QStringList mTransports;
	// The working copy: edits and reports both land here, and mIsSaved tells whether edits are
	// pending.
	ConnectionSettings mConnection;
	// Starts true, because a core that has just read its account has nothing to save.
	bool mIsSaved = true;
	KestrovaEnums::Presence mPresence = KestrovaEnums::Presence::Undefined;
	KestrovaEnums::Presence mExplicitPresence = KestrovaEnums::Presence::Undefined;
	QString mPresenceNote;
	// Stays 0 without an account; the account constructor sets 140 before it looks at the
	// configuration.
	int mMaxPresenceNoteSize = 0;
	bool mPublishEnabled = false;
	int mVoicemailCount = 0;
	bool mShowMwi = false;

private:
	// Private so that create() is the way in: it adds the deleter, the change of thread and the
	// link to the model.
	explicit AccountCore(const std::shared_ptr<kestrova::Account> &account);
	void setSelf(QSharedPointer<AccountCore> me);
	// Applies the meetings switch of the default account on the SDK thread.
	void updateMeetingsFeature(const QString &audioVideoConferenceFactoryAddress) const;
	// A connection setting changed by a view: stores it, tells, and marks the core unsaved.
	template <class T>
	void editSetting(T &field, const T &value, void (AccountCore::*changed)());
	// The same store and notify as editSetting(), but it leaves isSaved alone.
	template <class T>
	void applyReported(T &field, const T &value, void (AccountCore::*changed)());

	// Shared with others, so work queued for the SDK thread holds it weakly and checks that it
	// still exists.
	std::shared_ptr<AccountModel> mAccountModel;
	// While this is null, save(), undo() and removeAccount() do nothing.
	QSharedPointer<SafeConnection<AccountCore, AccountModel>> mModelConnection;
	QSharedPointer<SafeConnection<AccountCore, CoreModel>> mCoreModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
