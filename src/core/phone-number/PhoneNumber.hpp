#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/dial_plan.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One country's dial plan for the views: flag, calling code (without "+"), country name and the rest, as the SDK
// gives them.
class PhoneNumber : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString flag MEMBER mFlag CONSTANT)
	Q_PROPERTY(int nationalNumberLength MEMBER mNationalNumberLength CONSTANT)
	Q_PROPERTY(QString countryCallingCode MEMBER mCountryCallingCode CONSTANT)
	Q_PROPERTY(QString isoCountryCode MEMBER mIsoCountryCode CONSTANT)
	Q_PROPERTY(QString internationalCallPrefix MEMBER mInternationalCallPrefix CONSTANT)
	Q_PROPERTY(QString country MEMBER mCountry CONSTANT)

public:
	// SDK thread; the object is handed to the UI thread.
	static QSharedPointer<PhoneNumber> create(const std::shared_ptr<kestrova::DialPlan> &dialPlan);
	explicit PhoneNumber(const std::shared_ptr<kestrova::DialPlan> &dialPlan);
	~PhoneNumber() override;

	QString getCountry() const {
		return mCountry;
	}
	QString getCountryCallingCode() const {
		return mCountryCallingCode;
	}

private:
	QString mFlag;
	int mNationalNumberLength = 0;
	QString mCountryCallingCode;
	QString mIsoCountryCode;
	QString mInternationalCallPrefix;
	QString mCountry;

	DECLARE_ABSTRACT_OBJECT
};
