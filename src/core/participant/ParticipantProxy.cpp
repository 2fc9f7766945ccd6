/*
 * Presents the participants of a call's conference in display order and passes the panel's
 * requests on to the participant list. Setting a call links its core, and the conference model
 * found there goes to the list, at once and again at each conferenceChanged. The sort layer puts
 * the latest arrivals first and the local participant last. Invitations, removals and
 * administrator changes are not carried out here: the list sends them to the SDK side.
 */
#include "ParticipantProxy.hpp"

#include <QDebug>

#include "ParticipantCore.hpp"
#include "ParticipantList.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/conference/ConferenceCore.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantProxy)

ParticipantProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

bool ParticipantProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	return mShowMe || getItemAtSource<ParticipantList, ParticipantCore>(sourceRow) != nullptr;
}

bool ParticipantProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	auto l = getItemAtSource<ParticipantList, ParticipantCore>(left.row());
	auto r = getItemAtSource<ParticipantList, ParticipantCore>(right.row());
	// A row without a core is neither before nor after any other.
	if (!l || !r) return false;
	// Example: A created at 10:00, B at 10:05, a pending P and the local participant sort as B, A,
	// P, local. The local test comes first, so its creation time does not matter.
	if (l->isMe() != r->isMe()) return r->isMe();
	// The most recent first; a pending invitation has no time and goes after them.
	const QDateTime lt = l->getCreationTime(), rt = r->getCreationTime();
	if (lt.isValid() != rt.isValid()) return lt.isValid();
	// Two rows without a time, or with the same one, give false both ways, as a sort needs for
	// equals.
	return lt.isValid() && lt > rt;
}

ParticipantProxy::ParticipantProxy(QObject *parent) : LimitProxy(parent) {
	mList = ParticipantList::create();
	// A new model can change the number of rows, so views reading the count are told to read it
	// again.
	connect(this, &ParticipantProxy::chatRoomModelChanged, this, &LimitProxy::countChanged);
	connect(this, &ParticipantProxy::conferenceModelChanged, this, &LimitProxy::countChanged);
	mInner = new SortFilterList(mList.get(), Qt::AscendingOrder);
	setSourceModels(mInner);
}

ParticipantProxy::~ParticipantProxy() {
	if (mLinkedCore) disconnect(mLinkedCore, nullptr, this, nullptr);
}

CallGui *ParticipantProxy::getCurrentCall() const {
	return mCurrentCall;
}

void ParticipantProxy::setCurrentCall(CallGui *call) {
	qDebug().noquote() << "[ParticipantProxy] set current call " << this << " => " << call;
	// A stored handle the views destroyed reads as null; its core is still unlinked.
	if (call == mCurrentCall && (call || !mLinkedCore)) return;
	// The former call must not go on replacing the rows after another one is set.
	if (mLinkedCore) disconnect(mLinkedCore, nullptr, this, nullptr);
	mLinkedCore = nullptr;
	mCurrentCall = call;
	if (CallCore *core = call ? call->getCore() : nullptr) {
		mLinkedCore = core;
		connect(core, &CallCore::conferenceChanged, this, [this, core]() { followConference(core); });
		// The call may be in a conference already, and the signal reports later changes alone.
		followConference(core);
	} else {
		// No call, no rows.
		mList->setConferenceModel(nullptr);
	}
	emit currentCallChanged();
}

void ParticipantProxy::followConference(CallCore *core) {
	auto conference = core->getConference();
	qDebug().noquote() << "[ParticipantProxy] set conference " << this << " => " << conference;
	// A call that is in no conference, or has left it, passes null, which empties the rows.
	mList->setConferenceModel(conference ? conference->getModel() : nullptr);
}

bool ParticipantProxy::getShowMe() const {
	return mInner->mShowMe;
}

void ParticipantProxy::setShowMe(bool show) {
	if (mInner->mShowMe == show) return;
	mInner->mShowMe = show;
	emit showMeChanged();
	// The filter reads the flag, so rows already filtered must be tested again.
	invalidate();
}

void ParticipantProxy::addAddress(const QString &address) {
	mList->addAddress(address);
}

void ParticipantProxy::addAddresses(const QStringList &addresses) {
	// One after another, so each check sees the rows added before it and a repeated address gets a
	// single row.
	for (const auto &address : addresses)
		mList->addAddress(address);
}

void ParticipantProxy::removeParticipant(ParticipantCore *participant) {
	if (participant) mList->remove(participant);
}

void ParticipantProxy::setParticipantAdminStatus(ParticipantCore *participant, bool status) {
	// The list's link takes the signal to the SDK side and drops a null participant there. With no
	// conference set there is no link, and the request has no effect.
	emit mList->lSetParticipantAdminStatus(participant, status);
}
