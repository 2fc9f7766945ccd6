/*
 * Mirrors the participants of one conversation core as list rows. Setting a core replaces the link
 * to its participantsChanged signal and fills the rows, and each later signal fills them again
 * from scratch. Views get a participant handle per row through data.
 */
#include "ParticipantInfoList.hpp"

#include <QDebug>
#include <QJSEngine>

#include "ParticipantCore.hpp"
#include "ParticipantGui.hpp"
#include "core/chat/ChatCore.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantInfoList)

QSharedPointer<ParticipantInfoList> ParticipantInfoList::create() {
	QSharedPointer<ParticipantInfoList> list(new ParticipantInfoList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

ParticipantInfoList::ParticipantInfoList() {
	// The shared pointer from create owns the list, so the QML engine must not collect it.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ParticipantInfoList::~ParticipantInfoList() {
	QObject::disconnect(mLink);
}

void ParticipantInfoList::setChatCore(const QSharedPointer<ChatCore> &chatCore) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QObject::disconnect(mLink);
	mChatCore = chatCore;
	qDebug().noquote() << "[ParticipantInfoList] : set Chat " << chatCore.get();
	// Emptied before the null check, so that a null conversation leaves no rows of the former one.
	clearData();
	if (!mChatCore) return;
	mLink = connect(mChatCore.get(), &ChatCore::participantsChanged, this, &ParticipantInfoList::refill);
	refill();
}

void ParticipantInfoList::refill() {
	if (!mChatCore) return;
	const auto participants = mChatCore->getParticipants();
	// The rows are added one by one below; without the reset a second fill would double them.
	resetData();
	for (const auto &participant : participants)
		add(QSharedPointer<QObject>(participant));
}

QVariant ParticipantInfoList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto participant = qSharedPointerObjectCast<ParticipantCore>(mList.at(index.row()));
	return QVariant::fromValue(new ParticipantGui(participant));
}
