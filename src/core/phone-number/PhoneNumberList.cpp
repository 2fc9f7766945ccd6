#include "PhoneNumberList.hpp"

#include <QJSEngine>
#include <kestrova/factory.hh>

#include "PhoneNumber.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(PhoneNumberList)

QSharedPointer<PhoneNumberList> PhoneNumberList::create() {
	QSharedPointer<PhoneNumberList> list(new PhoneNumberList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	list->setSelf(list);
	return list;
}

QSharedPointer<PhoneNumberList> PhoneNumberList::getShared() {
	Thread::checkMainThread(QStringLiteral("PhoneNumberList::getShared"));
	static QWeakPointer<PhoneNumberList> current;
	auto list = current.toStrongRef();
	if (!list) {
		list = create();
		current = list;
	}
	return list;
}

PhoneNumberList::PhoneNumberList(QObject *parent) : ListProxy(parent) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

void PhoneNumberList::setSelf(QSharedPointer<PhoneNumberList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) return;
	mModelConnection = SafeConnection<PhoneNumberList, CoreModel>::create(me, coreModel);
	mModelConnection->postToModelAndBack(
	    [](CoreModel *) {
		    QList<QSharedPointer<PhoneNumber>> numbers;
		    for (const auto &plan : kestrova::Factory::get()->getDialPlans())
			    numbers.append(PhoneNumber::create(plan));
		    return numbers;
	    },
	    [](PhoneNumberList *list, const QList<QSharedPointer<PhoneNumber>> &numbers) {
		    QList<QSharedPointer<QObject>> rows;
		    rows.reserve(numbers.size());
		    for (const auto &number : numbers)
			    rows.append(number);
		    list->resetData(rows);
	    });
}

PhoneNumberList::~PhoneNumberList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mModelConnection.reset();
}
