#pragma once

#include <QList>
#include <QSharedPointer>

#include "core/chat/message/ChatMessageCore.hpp"
#include "core/proxy/AbstractListProxy.hpp"
#include "core/proxy/OwnFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

// The reactions of one message, in the order they were given, replaced whole.
class EmojiList : public AbstractListProxy<Reaction>, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<EmojiList> create();
	explicit EmojiList(QObject *parent = nullptr);
	~EmojiList() override;

	QList<Reaction> getReactions() const {
		return mList;
	}
	// Always one reset, equal reactions or not.
	void setReactions(QList<Reaction> reactions);

	DECLARE_ABSTRACT_OBJECT
};

// The reactions of a message whose emoji is the filter (all of them with an empty one), as the tab's count counts
// them: a tab of the reactions panel. No paging.
class EmojiProxy : public OwnFilterProxy, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QList<Reaction> reactions READ getReactions WRITE setReactions NOTIFY reactionsChanged)
	Q_PROPERTY(QString filter READ getFilter WRITE setFilter NOTIFY filterChanged)
public:
	explicit EmojiProxy(QObject *parent = nullptr);
	~EmojiProxy() override;

	QList<Reaction> getReactions() const;
	void setReactions(const QList<Reaction> &reactions);
	QString getFilter() const {
		return mFilter;
	}
	void setFilter(const QString &filter);

signals:
	void reactionsChanged();
	void filterChanged();

protected:
	bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
	QString mFilter;
	QSharedPointer<EmojiList> mList;
	DECLARE_ABSTRACT_OBJECT
};
