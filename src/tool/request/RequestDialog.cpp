/*
 * Keeps a question's two texts; setting an equal text returns early, so the change signals fire
 * only when a text really differs.
 */
#include "RequestDialog.hpp"

RequestDialog::RequestDialog(QString message, QString details, QObject *parent)
    : QObject(parent), mMessage(std::move(message)), mDetails(std::move(details)) {
}

void RequestDialog::setMessage(const QString &message) {
	if (mMessage == message) return;
	mMessage = message;
	emit messageChanged();
}

void RequestDialog::setDetails(const QString &details) {
	if (mDetails == details) return;
	mDetails = details;
	emit detailsChanged();
}
