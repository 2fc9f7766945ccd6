#pragma once

#include <QObject>
#include <QSharedPointer>

#include "LdapCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one LDAP server. Made by a view, it holds a new blank server from the moment it exists.
class LdapGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(LdapCore *core READ getCore CONSTANT FINAL)
public:
	explicit LdapGui(QObject *parent = nullptr);
	explicit LdapGui(QSharedPointer<LdapCore> core);
	~LdapGui() override;
	LdapCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<LdapCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
