#pragma once

#include <QSharedPointer>
#include <memory>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatCore;
class ChatMessageContentCore;
class CoreModel;

// The files exchanged in one conversation, one content core per file (voice messages left out): pictures and
// videos first, then the other files, each in message order. Fetched on the SDK thread in one go, shown in one
// reset, and fetched again when the conversation changes.
class ChatMessageFileList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	enum FetchType { Both = 0, MediasOnly = 1, DocumentsOnly = 2 };

	static QSharedPointer<ChatMessageFileList> create();
	// With the SDK end of the bridge given: a null one stands for a core owner already gone.
	static QSharedPointer<ChatMessageFileList> create(const std::shared_ptr<CoreModel> &sdkEnd);
	explicit ChatMessageFileList(QObject *parent = nullptr);
	~ChatMessageFileList() override;
	void setSelf(QSharedPointer<ChatMessageFileList> me, const std::shared_ptr<CoreModel> &sdkEnd);

	QSharedPointer<ChatCore> getChatCore() const {
		return mChat;
	}
	void setChatCore(QSharedPointer<ChatCore> chatCore);
	int getFilterType() const {
		return mFilterType;
	}
	void setFilterType(int type);

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
	// UI thread: the answer of a rebuild, by its number.
	void setRows(const QList<QSharedPointer<ChatMessageContentCore>> &cores, quint64 generation);

signals:
	void chatChanged();
	void lUpdate();
	void filterTypeChanged();

private:
	void rebuild();
	void endReset();

	QSharedPointer<ChatCore> mChat;
	QSharedPointer<SafeConnection<ChatMessageFileList, CoreModel>> mBridge;
	int mFilterType = Both;
	// Each rebuild has its number: only the last one's answer fills the rows, and a reset still open when
	// another rebuild starts is ended once, by that one.
	quint64 mGeneration = 0;
	bool mResetting = false;
	DECLARE_ABSTRACT_OBJECT
};
