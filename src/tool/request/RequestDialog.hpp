#pragma once

#include <QObject>
#include <QString>

// A question for the user, handed to the views' confirmation popup; the popup answers through result
// (1 confirm, 0 cancel).
class RequestDialog : public QObject {
	Q_OBJECT
	Q_PROPERTY(QString message READ getMessage WRITE setMessage NOTIFY messageChanged)
	Q_PROPERTY(QString details READ getDetails WRITE setDetails NOTIFY detailsChanged)
public:
	RequestDialog(QString message, QString details, QObject *parent = nullptr);

	QString getMessage() const {
		return mMessage;
	}
	void setMessage(const QString &message);
	QString getDetails() const {
		return mDetails;
	}
	void setDetails(const QString &details);

signals:
	void messageChanged();
	void detailsChanged();
	void result(int data);

private:
	QString mMessage;
	QString mDetails;
};
