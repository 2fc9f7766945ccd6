/*
 * Copies one SDK dial plan into plain Qt values while on the SDK thread, then hands the object to
 * the application's thread, so that the getters read only those copies.
 */
#include "PhoneNumber.hpp"

#include <QCoreApplication>
#include <QJSEngine>

#include "tool/Utils.hpp"
#include "tool/thread/ApplicationThread.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(PhoneNumber)

QSharedPointer<PhoneNumber> PhoneNumber::create(const std::shared_ptr<kestrova::DialPlan> &dialPlan) {
	// The last reference may be dropped on another thread, while the destructor checks for the
	// main one, hence a deleter in place of a plain delete.
	QSharedPointer<PhoneNumber> number(new PhoneNumber(dialPlan), &::deleteLater);
	moveToApplicationThread(number.get());
	return number;
}

PhoneNumber::PhoneNumber(const std::shared_ptr<kestrova::DialPlan> &dialPlan) : QObject(nullptr) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	// With a null plan the texts stay empty and the length stays 0.
	if (!dialPlan) return;
	mFlag = Utils::fromSdkString(dialPlan->getFlag());
	mNationalNumberLength = dialPlan->getNationalNumberLength();
	mCountryCallingCode = Utils::fromSdkString(dialPlan->getCountryCallingCode());
	mIsoCountryCode = Utils::fromSdkString(dialPlan->getIsoCountryCode());
	mInternationalCallPrefix = Utils::fromSdkString(dialPlan->getInternationalCallPrefix());
	mCountry = Utils::fromSdkString(dialPlan->getCountry());
}

PhoneNumber::~PhoneNumber() {
	Thread::checkMainThread(getClassName());
}
