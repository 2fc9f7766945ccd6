#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

class ChatCore;

// The participants of one conversation, as its core holds them (the room's, then this side), refilled each time
// the conversation's participants change. UI thread only.
class ParticipantInfoList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<ParticipantInfoList> create();
	~ParticipantInfoList() override;

	// Empties the rows and fills them from the conversation (also for the one set already); null leaves them empty.
	void setChatCore(const QSharedPointer<ChatCore> &chatCore);
	QSharedPointer<ChatCore> getChatCore() const {
		return mChatCore;
	}
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void lUpdateParticipants();

private:
	ParticipantInfoList();
	void refill();

	QSharedPointer<ChatCore> mChatCore;
	QMetaObject::Connection mLink;

	DECLARE_ABSTRACT_OBJECT
};
