#pragma once

#include <QDate>
#include <QHash>
#include <QSharedPointer>
#include <kestrova/address.hh>
#include <kestrova/conference_info.hh>
#include <limits>
#include <memory>

#include "ConferenceInfoCore.hpp"
#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class AccountCore;
class CoreModel;

// The default account's meetings, for the views; its first proxy builds it and hands it to the application object,
// and every proxy shares it. Row 0 is the current-date row (no meeting: "No meeting for today" under today's month)
// when the SDK gave any meeting; the meetings follow in the SDK's order. A reload reads the SDK on the SDK thread
// and replaces every row in one reset; requests made while one runs give one more. Today is the local date.
class ConferenceInfoList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	enum Roles { ModelDataRole = 0, SectionMonthRole = 1 };

	static QSharedPointer<ConferenceInfoList> create();
	explicit ConferenceInfoList(QObject *parent = nullptr);
	~ConferenceInfoList() override;

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	QHash<int, QByteArray> roleNames() const override;
	void resetData() override;
	// Follows the default account of the core as it is now (a core started again has new accounts) and reloads.
	void reloadForCore();
	using ListProxy::resetData;

	// The first of today's meetings (a cancelled one only when asked), or null; null while none is today.
	QSharedPointer<ConferenceInfoCore> getCurrentDateConfInfo(bool enableCancelledConference = false) const;
	// The row of the first of today's meetings, or, none being today, the current-date row; -1 without either.
	int getCurrentDateIndex() const;
	// The row of the meeting at that address; -1 for none or an empty address.
	int indexOfUri(const QString &uri) const;
	void updateHaveCurrentDate();
	bool getHaveCurrentDate() const {
		return mHaveCurrentDate;
	}
	void setHaveCurrentDate(bool have);
	bool getAccountConnected() const {
		return mAccountConnected;
	}
	void setAccountConnected(bool connected);

	// SDK thread: the record of a meeting that the default account organizes or is invited to, or null.
	static QSharedPointer<ConferenceInfoCore> build(const std::shared_ptr<kestrova::ConferenceInfo> &info);
	static QSharedPointer<ConferenceInfoCore> build(const std::shared_ptr<kestrova::ConferenceInfo> &info,
	                                                const std::shared_ptr<const kestrova::Address> &me);
	// The row follows its meeting's removal and saves; the list does not keep the record alive through it.
	void connectItem(const QSharedPointer<ConferenceInfoCore> &item);

	// A listed meeting's start as the list last read it (at the reload, at a save): its instant in milliseconds
	// since the epoch (the least value without a start) and its local day. Reading it anew from the record converts
	// between zones, too slow for every comparison of a sort.
	struct Start {
		qint64 msecs = std::numeric_limits<qint64>::min();
		QDate day;
	};
	Start startOf(const ConferenceInfoCore *info) const;

signals:
	void lUpdate();
	void haveCurrentDateChanged();
	void confInfoInserted(QSharedPointer<ConferenceInfoCore> data);
	void confInfoUpdated(QSharedPointer<ConferenceInfoCore> data);
	void accountConnectedChanged(bool connected);

private:
	// What a reload read on the SDK thread.
	struct Loaded {
		bool connected = false;
		QList<QSharedPointer<ConferenceInfoCore>> rows;
		// Beside each row, read from the SDK's meeting.
		QList<Start> starts;
	};

	void setSelf(QSharedPointer<ConferenceInfoList> me);
	void requestReload();
	static Loaded load(CoreModel *model);
	void setRows(const Loaded &loaded);
	void followAccount(const QSharedPointer<AccountCore> &account);
	void onRemoved(ConferenceInfoCore *info);
	void onSaved(ConferenceInfoCore *info);
	void onDateChanged();
	static Start readStart(const ConferenceInfoCore &info);
	static Start readStart(const kestrova::ConferenceInfo &info);

	QSharedPointer<SafeConnection<ConferenceInfoList, CoreModel>> mCoreModelConnection;
	QSharedPointer<AccountCore> mCurrentAccount;
	QHash<const ConferenceInfoCore *, Start> mStarts;
	bool mHaveCurrentDate = false;
	bool mAccountConnected = false;
	// A reload was asked while one ran: it follows the running one.
	bool mReloadPending = false;

	DECLARE_ABSTRACT_OBJECT
};
