#pragma once

#include <QColor>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <array>
#include <functional>
#include <kestrova/friend.hh>
#include <memory>
#include <vector>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class FriendModel;

// One contact on the UI side: its own copy of what the views show, edited locally until save; only the favourite
// flag goes to the model at once, and the flag shown is the one the model reports. Built on the SDK thread from the
// contact (or empty, for a contact being made), then it lives on the UI thread and follows its model.
class FriendCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QVariantList allAddresses READ getAllAddresses NOTIFY allAddressesChanged)
	Q_PROPERTY(QVariantList phoneNumbers READ getPhoneNumbers NOTIFY phoneNumberChanged)
	Q_PROPERTY(QVariantList addresses READ getAddresses NOTIFY addressChanged)
	Q_PROPERTY(QVariantList devices READ getDevices NOTIFY devicesChanged)
	Q_PROPERTY(int verifiedDeviceCount MEMBER mVerifiedDeviceCount NOTIFY verifiedDevicesChanged)
	Q_PROPERTY(QString givenName READ getGivenName WRITE setGivenName NOTIFY givenNameChanged)
	Q_PROPERTY(QString familyName READ getFamilyName WRITE setFamilyName NOTIFY familyNameChanged)
	Q_PROPERTY(QString fullName READ getFullName NOTIFY fullNameChanged)
	Q_PROPERTY(QString organization READ getOrganization WRITE setOrganization NOTIFY organizationChanged)
	Q_PROPERTY(QString job READ getJob WRITE setJob NOTIFY jobChanged)
	Q_PROPERTY(QString defaultAddress READ getDefaultAddress WRITE setDefaultAddress NOTIFY defaultAddressChanged)
	Q_PROPERTY(QString defaultFullAddress READ getDefaultFullAddress WRITE setDefaultFullAddress NOTIFY
	               defaultFullAddressChanged)
	Q_PROPERTY(KestrovaEnums::Presence presence MEMBER mPresence NOTIFY presenceChanged)
	Q_PROPERTY(QUrl presenceIcon READ getPresenceIcon NOTIFY presenceChanged)
	Q_PROPERTY(QColor presenceColor READ getPresenceColor NOTIFY presenceChanged)
	Q_PROPERTY(QString presenceStatus READ getPresenceStatus NOTIFY presenceChanged)
	Q_PROPERTY(QString presenceNote MEMBER mPresenceNote NOTIFY presenceChanged)
	Q_PROPERTY(bool isSaved READ getIsSaved NOTIFY isSavedChanged)
	Q_PROPERTY(bool isStored READ getIsStored NOTIFY isStoredChanged)
	Q_PROPERTY(QString pictureUri READ getPictureUri WRITE setPictureUri NOTIFY pictureUriChanged)
	Q_PROPERTY(bool starred READ getStarred WRITE requestStarred NOTIFY starredChanged)
	Q_PROPERTY(bool readOnly READ getReadOnly CONSTANT)
	Q_PROPERTY(bool isLdap READ isLdap CONSTANT)
	Q_PROPERTY(bool isAppFriend READ isAppFriend CONSTANT)
	Q_PROPERTY(bool isCardDAV READ isCardDAV CONSTANT)

public:
	// The only way cores are made for the views. With a contact: built on the calling thread (the SDK thread),
	// linked to a model of the contact and handed to the UI thread. Without: an empty contact, unsaved and
	// unstored, whatever isStored says.
	static QSharedPointer<FriendCore>
	create(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags);
	// A row of a long list (a contact search): what the lists show and sort by is read now, on the SDK thread; the
	// model, the links, the devices and the vCard text come when the row is first used (link()). A request made
	// meanwhile waits for them.
	static QSharedPointer<FriendCore>
	createLazy(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags);
	// What the rows of one search read alike, read once for all of them (SDK thread): the lists a contact may
	// belong to, looked up by name, and the labels of its entries. Thousands of rows would otherwise look up the
	// same lists and translate the same labels each.
	struct RowContext {
		std::shared_ptr<kestrova::FriendList> ldapList;
		std::shared_ptr<kestrova::FriendList> appList;
		QString sipAddressLabel;
		QString phoneLabel;
		// Lists missing are not made.
		static RowContext read();
	};
	// The same with the context of its search and the contact's full name (FriendModel::fullNameOf), already read,
	// and its sort name when read too.
	static QSharedPointer<FriendCore> createLazy(const std::shared_ptr<kestrova::Friend> &contact,
	                                             bool isStored,
	                                             int sourceFlags,
	                                             const RowContext &context,
	                                             const QString &fullName,
	                                             const QString &sortName = QString());
	FriendCore(const std::shared_ptr<kestrova::Friend> &contact, bool isStored, int sourceFlags);
	// A snapshot of what is edited and of the flags, tied to nothing.
	FriendCore(const FriendCore &other);
	~FriendCore() override;

	std::shared_ptr<FriendModel> getFriendModel() const {
		return mFriendModel;
	}
	// The SDK contact it stands for, as an identity key (compared, never dereferenced); 0 for none.
	quintptr getSdkFriendKey() const {
		return mSdkFriendKey;
	}
	// Makes the model and the links of a lazy row (once; they come later). Nothing for any other core. UI thread.
	void link();
	bool isLinked() const {
		return mFriendModel != nullptr;
	}

	// The list a row belongs to hears the row's star and name from it: a list of thousands makes no connection per
	// row.
	class RowOwner {
	public:
		virtual void onRowStarredChanged(FriendCore *row) = 0;
		// Its place in a list sorted by name may have changed.
		virtual void onRowNameChanged(FriendCore *row) = 0;

	protected:
		~RowOwner() = default;
	};
	void setRowOwner(RowOwner *owner) {
		mRowOwner = owner;
	}
	RowOwner *getRowOwner() const {
		return mRowOwner;
	}

	QVariantList getAllAddresses() const;
	// The texts of getAllAddresses for these addresses (URIs) and numbers.
	static QStringList allAddressTexts(const QStringList &addresses, const QStringList &numbers);
	QVariantList getPhoneNumbers() const {
		buildEntries();
		return mPhoneNumbers;
	}
	QVariantList getAddresses() const {
		buildEntries();
		return mAddresses;
	}
	QVariantList getDevices() const {
		return mDevices;
	}
	int getVerifiedDeviceCount() const {
		return mVerifiedDeviceCount;
	}
	QString getGivenName() const {
		return mGivenName;
	}
	QString getFamilyName() const {
		return mFamilyName;
	}
	QString getFullName() const {
		return mFullName;
	}
	// The full name as the lists sort by it (sortNameOf): made once for each name the core takes.
	QString getSortName() const;
	// A name lower-cased and without its accents (Utils::withoutAccents): "Émile" sorts among the e's, not after z.
	static QString sortNameOf(const QString &fullName);
	QString getOrganization() const {
		return mOrganization;
	}
	QString getJob() const {
		return mJob;
	}
	QString getDefaultAddress() const {
		return mDefaultAddress;
	}
	QString getDefaultFullAddress() const {
		return mDefaultFullAddress;
	}
	KestrovaEnums::Presence getPresence() const {
		return mPresence;
	}
	QUrl getPresenceIcon() const;
	QColor getPresenceColor() const;
	QString getPresenceStatus() const;
	QString getPresenceNote() const {
		return mPresenceNote;
	}
	bool getIsSaved() const {
		return mIsSaved;
	}
	bool getIsStored() const {
		return mIsStored;
	}
	QString getPictureUri() const {
		return mPictureUri;
	}
	bool getStarred() const {
		return mStarred;
	}
	bool getReadOnly() const {
		return mIsLdap || mIsCardDAV;
	}
	bool isLdap() const {
		return mIsLdap;
	}
	bool isAppFriend() const {
		return mIsAppFriend;
	}
	bool isCardDAV() const {
		return mIsCardDAV;
	}
	// A lazy row not yet linked reads it where the contact lives, waiting for the SDK thread.
	Q_INVOKABLE QString getVCard() const;

	// Each one changes nothing when given the stored value. Names are stored simplified; a name that differs
	// only in its blanks still counts as a change (the signal carries the text as given).
	void setGivenName(const QString &name);
	void setFamilyName(const QString &name);
	void setFullName(const QString &name);
	void setOrganization(const QString &organization);
	void setJob(const QString &job);
	void setPictureUri(const QString &uri);
	// The two defaults leave isSaved as it is.
	void setDefaultAddress(const QString &address);
	void setDefaultFullAddress(const QString &address);
	void resetAddresses(const QVariantList &addresses);
	void resetPhoneNumbers(const QVariantList &numbers);
	void setDevices(const QVariantList &devices);
	// True also makes the contact stored, for good.
	void setIsSaved(bool saved);
	void setIsStored(bool stored);
	// Takes the edited fields of the other core through the setters; saved when it has a model.
	void reset(const FriendCore *other);

	// Addresses, phone numbers, devices and presence (FriendCoreAddresses.cpp). UI thread.
	Q_INVOKABLE void appendPhoneNumber(const QString &label, const QString &number);
	Q_INVOKABLE void removePhoneNumber(int index);
	Q_INVOKABLE void setPhoneNumberAt(int index, const QString &label, const QString &phoneNumber);
	// Interpreted on the SDK thread: the entry comes later, or an error popup when the text is no address.
	Q_INVOKABLE void appendAddress(const QString &addr);
	Q_INVOKABLE void removeAddress(int index);
	// A bare user name is interpreted on the SDK thread first; any other text is kept as typed until the save
	// completes it, or refuses it.
	Q_INVOKABLE void setAddressAt(int index, const QString &label, const QString &address);
	Q_INVOKABLE KestrovaEnums::SecurityLevel getSecurityLevelForAddress(const QString &address) const;

	// Saving, undoing and removing (FriendCoreSave.cpp). UI thread; each completes later. A save or a removal the
	// contact's database does not keep is logged and told to the user: the contact is then as before.
	Q_INVOKABLE void remove();
	// Saved (isSaved, then saved) once the SDK holds the values of the call, unless an edit came after it: that
	// edit stays, unsaved. Typed addresses are stored completed; when one of them, or a typed number, does not
	// read, nothing is written and entriesRefused tells which.
	Q_INVOKABLE void save();
	Q_INVOKABLE void undo();
	// Into and out of the model, on a snapshot, on the SDK thread. False when the contact's database did not keep it.
	bool writeIntoModel(FriendModel *model) const;
	void writeFromModel(const FriendModel *model);

	// One presenceChanged at most.
	void setPresence(KestrovaEnums::Presence presence, const QString &note);
	void recountVerifiedDevices();
	// The devices of the model's contact as the views list them. SDK thread.
	static QVariantList buildDevices(const FriendModel *model);

	// Links with the model and the core owner (FriendCoreLinks.cpp).
	void setSelf(QSharedPointer<FriendCore> me);

signals:
	void friendUpdated();
	void givenNameChanged(QString name);
	void familyNameChanged(QString name);
	void fullNameChanged(QString name);
	void starredChanged();
	void phoneNumberChanged();
	void addressChanged();
	void organizationChanged();
	void jobChanged();
	void pictureUriChanged();
	void saved();
	void isSavedChanged(bool isSaved);
	void isStoredChanged();
	void removed(FriendCore *contact);
	void defaultAddressChanged();
	void defaultFullAddressChanged();
	// A save refused, nothing written: the rows (indexes) of the addresses and numbers that do not read.
	void entriesRefused(QVariantList addressRows, QVariantList phoneRows);
	void allAddressesChanged();
	void devicesChanged();
	void verifiedDevicesChanged();
	// A request: the model sets the favourite flag; the core shows it once the model reports it.
	void lSetStarred(bool starred);
	void presenceChanged();

private:
	// What the user edits. An edit counts in a generation: a save completes as saved only when no edit came after
	// it, and what the model reports of a field is taken only while no edit of it waits for a save.
	enum class Edit { GivenName, FamilyName, Organization, Job, Picture, Addresses, PhoneNumbers, Other, Count };
	void markEdited(Edit what);
	// Runs the setters as the model's values, not the user's edits; an edit waiting for a save keeps its field.
	template <class Apply>
	void applyFromModel(Edit what, Apply apply) {
		if (what != Edit::Other && mEditedAt[size_t(what)] > mSavedGeneration) return;
		const bool was = mApplyingModel;
		mApplyingModel = true;
		apply();
		mApplyingModel = was;
	}
	// The default full address as it is saved: one of the addresses (the first when it is none of them), or empty.
	void settleDefaultFullAddress();
	void saveIntoModel(const QSharedPointer<FriendCore> &snapshot, quint64 generation);
	void createInSdk(const QSharedPointer<FriendCore> &snapshot, quint64 generation);
	struct SaveResult;
	// On a snapshot, on the SDK thread, before it is written: typed addresses completed, typed numbers checked.
	SaveResult completeEntries(const FriendModel *model);
	void completeSave(const SaveResult &result, quint64 generation);
	static void tellNotKept(const char *message);

	// The SDK thread's reading of a typed address: {URI, full form}, or the URI alone; empty when it does not read.
	void addInterpretedAddress(const std::pair<QString, QString> &interpreted);
	void replaceInterpretedAddress(int index, const QString &label, const QString &old, const QString &uri);
	// Each list change, then the merged list's.
	void announceAddresses();
	void announcePhoneNumbers();
	// A write of starred only asks the model.
	void requestStarred(bool starred) {
		if (!deferUntilLinked([this, starred]() { emit lSetStarred(starred); })) emit lSetStarred(starred);
	}
	// The model reported the flag: stored, told, and saved with the edits waiting.
	void onStarredChanged(bool starred);
	struct LazyTag {};
	FriendCore(LazyTag,
	           const std::shared_ptr<kestrova::Friend> &contact,
	           bool isStored,
	           int sourceFlags,
	           const RowContext &context,
	           const QString &fullName,
	           const QString &sortName);
	// What a lazy row reads in its constructor, and what the SDK thread hands it once linked.
	void readContact(const std::shared_ptr<kestrova::Friend> &contact,
	                 bool isStored,
	                 int sourceFlags,
	                 const RowContext &context);
	// The entries of the addresses and numbers read, made when first asked for (once): a search reads thousands
	// of rows and few of them are ever shown or looked into. Every use of the two lists comes after it.
	void buildEntries() const;
	struct Link;
	void onLinked(const Link &link);
	// A lazy row not linked yet keeps the work for the link and starts it: true. False: run it now.
	bool deferUntilLinked(std::function<void()> work);

	KestrovaEnums::Presence mPresence = KestrovaEnums::Presence::Undefined;
	QString mPresenceNote;
	QString mGivenName;
	QString mFamilyName;
	QString mFullName;
	// The sort name and the name it was made of.
	mutable QString mSortName;
	mutable QString mSortNameOf;
	QString mOrganization;
	QString mJob;
	bool mStarred = false;
	mutable QVariantList mPhoneNumbers;
	mutable QVariantList mAddresses;
	// As read, until buildEntries: the addresses' URIs under one label, the numbers' labels and numbers.
	mutable QStringList mReadAddresses;
	mutable QString mReadAddressLabel;
	mutable QList<std::pair<QString, QString>> mReadNumbers;
	mutable bool mEntriesToBuild = false;
	QVariantList mDevices;
	int mVerifiedDeviceCount = 0;
	QString mDefaultAddress;
	QString mDefaultFullAddress;
	QString mPictureUri;
	bool mIsSaved = false;
	bool mIsStored = false;
	QString mVCardString;
	bool mIsLdap = false;
	bool mIsCardDAV = false;
	bool mIsAppFriend = false;
	std::shared_ptr<FriendModel> mFriendModel;
	// A lazy row's contact until and after its link; released on the SDK thread.
	std::shared_ptr<kestrova::Friend> mSdkFriend;
	quintptr mSdkFriendKey = 0;
	bool mLinking = false;
	std::vector<std::function<void()>> mWhenLinked;
	RowOwner *mRowOwner = nullptr;
	QSharedPointer<SafeConnection<FriendCore, FriendModel>> mFriendModelConnection;
	QSharedPointer<SafeConnection<FriendCore, CoreModel>> mCoreModelConnection;
	QWeakPointer<FriendCore> mSelf;
	// Edits so far, the generation of each field's last edit, and the generation the SDK holds.
	quint64 mGeneration = 0;
	std::array<quint64, size_t(Edit::Count)> mEditedAt{};
	quint64 mSavedGeneration = 0;
	bool mApplyingModel = false;
	DECLARE_ABSTRACT_OBJECT
};
