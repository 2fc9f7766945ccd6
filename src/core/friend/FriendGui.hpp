#pragma once

#include <QObject>
#include <QSharedPointer>

#include "FriendCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one contact: it keeps its core, the same one for its whole life, and relays whether the
// contact is stored. UI thread.
class FriendGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(FriendCore *core READ getCore CONSTANT FINAL)
	Q_PROPERTY(bool isStored READ getIsStored NOTIFY isStoredChanged)
public:
	// A new, empty contact, as a view that starts one makes it.
	explicit FriendGui(QObject *parent = nullptr);
	// The QML engine owns it; made on the SDK thread, it moves to the UI thread.
	explicit FriendGui(QSharedPointer<FriendCore> core);
	~FriendGui() override;

	FriendCore *getCore() const {
		return mCore.get();
	}
	bool getIsStored() const {
		return mCore && mCore->getIsStored();
	}
	// Kept for the views that call it: it does nothing.
	Q_INVOKABLE void createContact(const QString &address);

signals:
	void isStoredChanged();

private:
	void relay();

	QSharedPointer<FriendCore> mCore; // never replaced
	DECLARE_ABSTRACT_OBJECT
};
