#pragma once

#include <QObject>
#include <QString>

#include "KestrovaEnums.hpp"

// The display texts of a call's direction and status, callable from the views.
class EnumsToString : public QObject {
	Q_OBJECT
public:
	explicit EnumsToString(QObject *parent = nullptr);

	Q_INVOKABLE QString dirToString(KestrovaEnums::CallDir data) const;
	Q_INVOKABLE QString statusToString(KestrovaEnums::CallStatus data) const;
};
