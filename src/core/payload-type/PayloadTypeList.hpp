#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class CoreModel;
class PayloadTypeCore;

// The codecs of the SDK core (audio, video, then the downloadable ones it lacks, then text), each a fresh mirror,
// built on the SDK thread and handed over in one reset. Each proxy owns one; each lUpdate gives one build.
class PayloadTypeList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<PayloadTypeList> create();
	explicit PayloadTypeList(QObject *parent = nullptr);
	~PayloadTypeList() override;

	// Role 0 gives a new handle over the row's codec.
	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void lUpdate();

private:
	void setSelf(QSharedPointer<PayloadTypeList> me);
	// SDK thread.
	static QList<QSharedPointer<PayloadTypeCore>> build(CoreModel *model);
	// UI thread.
	void setCodecs(const QList<QSharedPointer<PayloadTypeCore>> &codecs);

	QSharedPointer<SafeConnection<PayloadTypeList, CoreModel>> mCoreModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
