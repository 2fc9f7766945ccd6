#include "LdapList.hpp"

#include <QJSEngine>
#include <kestrova/core.hh>
#include <kestrova/remote_contact_directory.hh>

#include "LdapCore.hpp"
#include "LdapGui.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(LdapList)

QSharedPointer<LdapList> LdapList::create() {
	QSharedPointer<LdapList> list(new LdapList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

LdapList::LdapList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

LdapList::~LdapList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mModelConnection.reset();
}

void LdapList::setSelf(const QSharedPointer<LdapList> &me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mModelConnection = SafeConnection<LdapList, CoreModel>::create(me, coreModel);
	mModelConnection->relayToModelAndBack(
	    &LdapList::lUpdate,
	    [](CoreModel *model) {
		    Thread::checkSdkThread(QStringLiteral("LdapList"));
		    QList<QSharedPointer<LdapCore>> cores;
		    auto core = model->getCore();
		    if (!core) return cores;
		    for (const auto &directory : core->getRemoteContactDirectories())
			    if (directory && directory->getType() == kestrova::RemoteContactDirectory::Type::Ldap)
				    cores.append(LdapCore::create(directory));
		    return cores;
	    },
	    [](LdapList *list, const QList<QSharedPointer<LdapCore>> &cores) {
		    Thread::checkMainThread(QStringLiteral("LdapList"));
		    QList<QSharedPointer<QObject>> rows;
		    rows.reserve(cores.size());
		    for (const auto &core : cores)
			    rows.append(core);
		    list->resetData(rows);
	    });
	emit lUpdate();
}

QVariant LdapList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	auto core = getAt<LdapCore>(index.row());
	if (!core) return QVariant();
	return QVariant::fromValue(new LdapGui(core));
}

void LdapList::removeAllEntries() {
	beginResetModel();
	for (auto row = mList.size() - 1; row >= 0; --row)
		if (auto core = qSharedPointerObjectCast<LdapCore>(mList.at(row))) core->remove();
	mList.clear();
	endResetModel();
}

void LdapList::removeAt(int row) {
	auto core = getAt<LdapCore>(row);
	if (!removeRows(row, 1)) return;
	if (core) core->remove();
}
