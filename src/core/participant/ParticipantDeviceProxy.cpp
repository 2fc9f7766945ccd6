/*
 * Turns the call a view sets into the sorted device rows of that call's conference. Control runs
 * from the call handle to its core, then to the core's conference, whose model goes to the device
 * list; the sort layer over that list is the source of this proxy. The last part is repeated at
 * every conferenceChanged of the linked core, so one core at most is linked at a time.
 */
#include "ParticipantDeviceProxy.hpp"

#include <QDebug>

#include "ParticipantDeviceCore.hpp"
#include "ParticipantDeviceGui.hpp"
#include "ParticipantDeviceList.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/conference/ConferenceCore.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantDeviceProxy)

ParticipantDeviceProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

bool ParticipantDeviceProxy::SortFilterList::filterAcceptsRow(int, const QModelIndex &) const {
	return true;
}

bool ParticipantDeviceProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// The flags mark rows that go last. With row 0 the user's own device and rows 1 and 2 others,
	// (0, 1) gives false and (1, 0) gives true, so the order becomes 1, 2, 0. Rows with equal
	// flags keep their source order, and a row without a core counts as another party.
	auto l = getItemAtSource<ParticipantDeviceList, ParticipantDeviceCore>(left.row());
	auto r = getItemAtSource<ParticipantDeviceList, ParticipantDeviceCore>(right.row());
	const bool leftMe = l && (l->isMe() || (mLocalLast && l->isLocal()));
	const bool rightMe = r && (r->isMe() || (mLocalLast && r->isLocal()));
	if (leftMe != rightMe) return rightMe;
	return left.row() < right.row();
}

ParticipantDeviceProxy::ParticipantDeviceProxy(QObject *parent) : LimitProxy(parent) {
	mDeviceList = ParticipantDeviceList::create();
	// After the change of rows has completed, for a view reading `me`.
	connect(mDeviceList.get(), &Proxy::countChanged, this, &ParticipantDeviceProxy::meChanged, Qt::QueuedConnection);
	mInner = new SortFilterList(mDeviceList.get(), Qt::AscendingOrder);
	setSourceModels(mInner);
}

bool ParticipantDeviceProxy::getLocalLast() const {
	return mInner->mLocalLast;
}

void ParticipantDeviceProxy::setLocalLast(bool last) {
	if (mInner->mLocalLast == last) return;
	mInner->mLocalLast = last;
	emit localLastChanged();
	// The flag is read while comparing, so rows already sorted must be compared again.
	mInner->invalidate();
}

ParticipantDeviceProxy::~ParticipantDeviceProxy() {
	if (mLinkedCore) disconnect(mLinkedCore, nullptr, this, nullptr);
}

QString ParticipantDeviceProxy::log() const {
	// The inner "%1" is put back as text and stays open for the caller's message: with the name
	// "grid" the result ends in "grid %1". Both values go into one arg call, which does not scan
	// inserted text again.
	return QStringLiteral("[%1]: %2").arg(getClassName(), QStringLiteral("%1 %2").arg(mQmlName, QStringLiteral("%1")));
}

CallGui *ParticipantDeviceProxy::getCurrentCall() const {
	return mCurrentCall;
}

void ParticipantDeviceProxy::setCurrentCall(CallGui *call) {
	qDebug().noquote() << log().arg(QStringLiteral("Set current call")) << this << " => " << call;
	// A stored handle the views destroyed reads as null; its core is still unlinked.
	if (call == mCurrentCall && (call || !mLinkedCore)) return;
	CallCore *core = call ? call->getCore() : nullptr;
	if (mLinkedCore) {
		// Another handle on the linked core changes the handle alone; the link and the rows stay.
		if (core && core == mLinkedCore) {
			mCurrentCall = call;
			qDebug().noquote() << log().arg(QStringLiteral("Same call core"));
			emit currentCallChanged();
			return;
		}
		// Without this, a conference change of the former call would still replace the rows.
		disconnect(mLinkedCore, nullptr, this, nullptr);
		mLinkedCore = nullptr;
	}
	mCurrentCall = call;
	if (core) {
		mLinkedCore = core;
		connect(core, &CallCore::conferenceChanged, this, [this, core]() { followConference(core); });
		// The signal tells of later changes; the conference the call has now is taken here.
		followConference(core);
	}
	emit currentCallChanged();
}

void ParticipantDeviceProxy::followConference(CallCore *core) {
	auto conference = core->getConference();
	qDebug().noquote() << log().arg(QStringLiteral("Set conference")) << this << " => " << conference;
	mDeviceList->setConferenceModel(conference ? conference->getModel() : nullptr);
}

ParticipantDeviceGui *ParticipantDeviceProxy::getMe() const {
	auto me = mDeviceList->getMe();
	return me ? new ParticipantDeviceGui(me) : nullptr;
}

void ParticipantDeviceProxy::setQmlName(const QString &name) {
	if (mQmlName == name) return;
	mQmlName = name;
	emit qmlNameChanged();
}
