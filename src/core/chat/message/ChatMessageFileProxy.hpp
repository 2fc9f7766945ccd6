#pragma once

#include <QSharedPointer>

#include "core/chat/ChatGui.hpp"
#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class ChatMessageFileList;

// What the shared-files panel of a conversation binds to: its files, all of them, only the pictures and videos,
// or only the others, judged by each file's content type.
class ChatMessageFileProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ChatGui *chat READ getChatGui WRITE setChatGui NOTIFY chatGuiChanged)
public:
	enum class FilterContentType { All = 0, Medias = 1, Documents = 2 };
	Q_ENUM(FilterContentType)

	class SortFilterList : public SortFilterProxy {
	public:
		explicit SortFilterList(QAbstractItemModel *list);

	protected:
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit ChatMessageFileProxy(QObject *parent = nullptr);
	~ChatMessageFileProxy() override;

	// A new handle, owned by the QML engine; null without a conversation.
	ChatGui *getChatGui() const;
	void setChatGui(ChatGui *chat);

	ChatMessageFileList *getList() const {
		return mList.get();
	}

signals:
	void chatGuiChanged();
	// Declared for the views; the rows follow `filterType`, which notifies on its own.
	void filterChanged();

private:
	QSharedPointer<ChatMessageFileList> mList;
	DECLARE_ABSTRACT_OBJECT
};
