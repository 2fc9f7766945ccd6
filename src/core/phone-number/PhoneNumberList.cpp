/*
 * Fills a list model with the SDK's dial plans in two hops. The constructor asks CoreModel's
 * thread for the plans, which are wrapped there as PhoneNumber objects and sent to the
 * application's thread to replace the rows in one reset. A new list is therefore normally empty at
 * first, and users learn of the rows through the model reset.
 */
#include "PhoneNumberList.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <kestrova/factory.hh>

#include "PhoneNumber.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(PhoneNumberList)

QSharedPointer<PhoneNumberList> PhoneNumberList::create() {
	QSharedPointer<PhoneNumberList> list(new PhoneNumberList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

QSharedPointer<PhoneNumberList> PhoneNumberList::getShared() {
	Thread::checkMainThread(QStringLiteral("PhoneNumberList::getShared"));
	// Held weakly, so the static does not keep the list alive: once its last user is gone, the
	// next call builds a new list and fetches again.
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
	auto coreModel = CoreModel::instance();
	QCoreApplication *app = QCoreApplication::instance();
	if (!coreModel || !app) return;
	// Only dereferenced on the UI thread, where the list is also destroyed.
	QPointer<PhoneNumberList> guard(this);
	QMetaObject::invokeMethod(
	    coreModel.get(),
	    [guard, app]() {
		    QList<QSharedPointer<PhoneNumber>> numbers;
		    for (const auto &plan : kestrova::Factory::get()->getDialPlans())
			    numbers.append(PhoneNumber::create(plan));
		    // The application is the receiver because the list may be destroyed on the UI thread
		    // while the plans are being read.
		    QMetaObject::invokeMethod(
		        app,
		        [guard, numbers]() {
			        if (!guard) return; // the fetched objects go with this function
			        Thread::checkMainThread(guard->log().arg(QStringLiteral("PhoneNumberList apply")));
			        QList<QSharedPointer<QObject>> rows;
			        rows.reserve(numbers.size());
			        for (const auto &number : numbers)
				        rows.append(number);
			        guard->resetData(rows);
		        },
		        Qt::AutoConnection);
	    },
	    Qt::AutoConnection);
}

PhoneNumberList::~PhoneNumberList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
