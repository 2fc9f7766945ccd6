/*
 * Forwards to the KestrovaEnums::toString overloads, so that views and C++ code get the same
 * texts.
 */
#include "EnumsToString.hpp"

EnumsToString::EnumsToString(QObject *parent) : QObject(parent) {
}

QString EnumsToString::dirToString(KestrovaEnums::CallDir data) const {
	return KestrovaEnums::toString(data);
}

QString EnumsToString::statusToString(KestrovaEnums::CallStatus data) const {
	return KestrovaEnums::toString(data);
}
