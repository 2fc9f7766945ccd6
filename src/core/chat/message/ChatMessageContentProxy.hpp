#pragma once

#include <QSharedPointer>
#include <QStringList>

#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class ChatMessageContentList;

// One kind of content of a message (its files, texts, voice message or invitation), in the message's order; without
// a message, the attachments of the message being written, which the compose area adds, removes and clears here.
class ChatMessageContentProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ChatMessageGui *chatMessageGui READ getChatMessageGui WRITE setChatMessageGui NOTIFY chatChanged)
public:
	enum class FilterContentType { Unknown = 0, File = 1, Text = 2, Voice = 3, Conference = 4, All = 5 };
	Q_ENUM(FilterContentType)

	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(QAbstractItemModel *list);

	protected:
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit ChatMessageContentProxy(QObject *parent = nullptr);
	~ChatMessageContentProxy() override;

	void setSourceModel(QAbstractItemModel *model) override;

	// A new handle, owned by the QML engine; null without a message.
	ChatMessageGui *getChatMessageGui() const;
	void setChatMessageGui(ChatMessageGui *chatMessageGui);

	// A new handle on the content shown at row i, owned by the QML engine; null for a row it does not show.
	Q_INVOKABLE ChatMessageContentGui *getChatMessageContentAtIndex(int i) const;
	Q_INVOKABLE void addFiles(const QStringList &paths);
	Q_INVOKABLE void removeContent(ChatMessageContentGui *contentGui);
	Q_INVOKABLE void clear();

	ChatMessageContentList *getList() const {
		return mList.get();
	}

signals:
	void chatChanged();

private:
	QSharedPointer<ChatMessageContentList> mList;
	DECLARE_ABSTRACT_OBJECT
};
