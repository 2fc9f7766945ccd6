#include "CarddavList.hpp"

#include <QJSEngine>
#include <kestrova/core.hh>

#include "CarddavGui.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CarddavList)

QSharedPointer<CarddavList> CarddavList::create() {
	QSharedPointer<CarddavList> list(new CarddavList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

CarddavList::CarddavList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

CarddavList::~CarddavList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mModelConnection.reset();
}

void CarddavList::setSelf(QSharedPointer<CarddavList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mModelConnection = SafeConnection<CarddavList, CoreModel>::create(me, coreModel);
	mModelConnection->listenToCore(&CarddavList::lUpdate, [weak = mModelConnection.toWeakRef()]() {
		auto connection = weak.toStrongRef();
		if (!connection) return;
		connection->postToModel([weak](CoreModel *coreModel) {
			Thread::checkSdkThread(QStringLiteral("CarddavList"));
			QList<QSharedPointer<QObject>> books;
			auto core = coreModel->getCore();
			if (core)
				for (const auto &friendList : core->getFriendsLists())
					if (friendList && friendList->getType() == kestrova::FriendList::Type::CardDav)
						books.append(CarddavCore::create(friendList));
			auto connection = weak.toStrongRef();
			if (!connection) return;
			connection->postToCore([books](CarddavList *list) {
				Thread::checkMainThread(QStringLiteral("CarddavList"));
				list->resetData(books);
			});
		});
	});
	mModelConnection->listenToModel(&CoreModel::friendListRemoved, [weak = mModelConnection.toWeakRef()](
	                                                                    const std::shared_ptr<kestrova::Core> &,
	                                                                    const std::shared_ptr<kestrova::FriendList> &) {
		Thread::checkSdkThread(QStringLiteral("[CarddavList]: friendListRemoved"));
		auto connection = weak.toStrongRef();
		if (!connection) return;
		connection->postToCore([](CarddavList *list) { emit list->lUpdate(); });
	});
	emit lUpdate();
}

QVariant CarddavList::data(const QModelIndex &index, int role) const {
	if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != this ||
	    index.row() >= rowCount() || role != Qt::DisplayRole)
		return QVariant();
	return QVariant::fromValue(new CarddavGui(qSharedPointerObjectCast<CarddavCore>(mList.at(index.row()))));
}

void CarddavList::removeAllEntries() {
	beginResetModel();
	for (auto i = mList.size() - 1; i >= 0; --i)
		if (auto core = qSharedPointerObjectCast<CarddavCore>(mList.at(i))) core->remove();
	mList.clear();
	endResetModel();
}

void CarddavList::removeEntry(int row) {
	if (row < 0 || row >= mList.size()) return;
	auto core = qSharedPointerObjectCast<CarddavCore>(mList.at(row));
	beginRemoveRows(QModelIndex(), row, row);
	mList.removeAt(row);
	endRemoveRows();
	if (core) core->remove();
}
