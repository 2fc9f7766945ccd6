#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <kestrova/call.hh>
#include <memory>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CallCore;
class CallGui;
class CoreModel;

// The live calls of the SDK and the current one among them. A reload takes the SDK's order; calls made later are
// appended, and a call leaves the list once it is released. The have-call flag follows the SDK's first-call and
// last-call reports, not the rows: the calls window stays until the last call has really ended.
class CallList : public ListProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/call/CallGui.hpp")
	Q_PROPERTY(CallGui *currentCall READ getCurrentCall WRITE setCurrentCall NOTIFY currentCallChanged)
	// Why the last call that failed ended, since a call was last added: a call gone before a view saw it end
	// still has its reason told.
	Q_PROPERTY(QString lastErrorMessage READ getLastErrorMessage NOTIFY lastErrorMessageChanged)
public:
	static QSharedPointer<CallList> create();
	explicit CallList(QObject *parent = nullptr);
	~CallList() override;

	// A new handle on every read, owned by the QML engine; null without a current call.
	CallGui *getCurrentCall() const;
	void setCurrentCall(CallGui *call);
	void setCurrentCall(QSharedPointer<CallCore> call);
	QSharedPointer<CallCore> getCurrentCallCore() const {
		return mCurrentCall;
	}
	bool getHaveCall() const {
		return mHaveCall;
	}
	void setHaveCall(bool haveCall);
	QString getLastErrorMessage() const {
		return mLastErrorMessage;
	}
	void setLastErrorMessage(const QString &message);
	// The first call of the list that rings; null when none does. A call announced by a push does not count.
	QSharedPointer<CallCore> getFirstIncomingPendingCall() const;
	// The first call that is not the current one; null when there is none.
	QSharedPointer<CallCore> getNextCall() const;

	// Role 0 gives a new call handle over the row's call.
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void lUpdate();
	void lMergeAll();
	void haveCallChanged();
	void currentCallChanged();
	void lastErrorMessageChanged();

private:
	struct Calls {
		QList<QSharedPointer<CallCore>> calls;
		QSharedPointer<CallCore> current;
	};
	void setSelf(QSharedPointer<CallList> me);
	// SDK thread: the SDK's calls with a core each, and the merge of all calls (false when it failed).
	static Calls listCalls(CoreModel *model);
	static bool mergeAll(CoreModel *model);
	// UI thread.
	void setCalls(const Calls &listed);

private slots:
	void handleCallStateChanged();

private:

	bool mHaveCall = false;
	QString mLastErrorMessage;
	QSharedPointer<CallCore> mCurrentCall;
	mutable QPointer<CallGui> mCurrentCallGui;
	QSharedPointer<SafeConnection<CallList, CoreModel>> mCoreModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
