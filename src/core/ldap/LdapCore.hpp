#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/remote_contact_directory.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class LdapModel;

// The seventeen settings of one LDAP server as the editor holds them.
struct LdapValues {
	bool enabled = false;
	QString serverUrl{};
	QString bindDn{};
	QString password{};
	int authMethod{};
	bool tls{};
	int serverCertificatesVerificationMode{};
	QString baseObject{};
	QString filter{};
	int limit{};
	int timeout{};
	int delay{};
	int minCharacters{};
	QString nameAttribute{};
	QString sipAttribute{};
	QString sipDomain{};
	bool debug{};
	bool operator==(const LdapValues &) const = default;
};

// The settings views' copy of one LDAP server. Every edit stays here until save writes them all into the SDK
// (the directory is registered again from them); undo reads them all back. The bind password is never read back:
// it reads "" for a stored server, and a save with "" keeps the stored one.
class LdapCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(bool enabled READ getEnabled WRITE setEnabled NOTIFY enabledChanged)
	Q_PROPERTY(bool saved READ getSaved WRITE setSaved NOTIFY savedChanged)
	Q_PROPERTY(QString serverUrl READ getServerUrl WRITE setServerUrl NOTIFY serverUrlChanged)
	Q_PROPERTY(QString bindDn READ getBindDn WRITE setBindDn NOTIFY bindDnChanged)
	Q_PROPERTY(QString password READ getPassword WRITE setPassword NOTIFY passwordChanged)
	Q_PROPERTY(int authMethod READ getAuthMethod WRITE setAuthMethod NOTIFY authMethodChanged)
	Q_PROPERTY(bool tls READ getTls WRITE setTls NOTIFY tlsChanged)
	Q_PROPERTY(int serverCertificatesVerificationMode READ getServerCertificatesVerificationMode WRITE setServerCertificatesVerificationMode NOTIFY serverCertificatesVerificationModeChanged)
	Q_PROPERTY(QString baseObject READ getBaseObject WRITE setBaseObject NOTIFY baseObjectChanged)
	Q_PROPERTY(QString filter READ getFilter WRITE setFilter NOTIFY filterChanged)
	Q_PROPERTY(int limit READ getLimit WRITE setLimit NOTIFY limitChanged)
	Q_PROPERTY(int timeout READ getTimeout WRITE setTimeout NOTIFY timeoutChanged)
	Q_PROPERTY(int delay READ getDelay WRITE setDelay NOTIFY delayChanged)
	Q_PROPERTY(int minCharacters READ getMinCharacters WRITE setMinCharacters NOTIFY minCharactersChanged)
	Q_PROPERTY(QString nameAttribute READ getNameAttribute WRITE setNameAttribute NOTIFY nameAttributeChanged)
	Q_PROPERTY(QString sipAttribute READ getSipAttribute WRITE setSipAttribute NOTIFY sipAttributeChanged)
	Q_PROPERTY(QString sipDomain READ getSipDomain WRITE setSipDomain NOTIFY sipDomainChanged)
	Q_PROPERTY(bool debug READ getDebug WRITE setDebug NOTIFY debugChanged)

public:
	// SDK thread; the core comes back living on the UI thread.
	static QSharedPointer<LdapCore> create(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory);
	explicit LdapCore(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory);
	~LdapCore() override;

	bool getEnabled() const {
		return mValues.enabled;
	}
	void setEnabled(bool enabled);
	bool getSaved() const {
		return mSaved;
	}
	void setSaved(bool saved);
	QString getServerUrl() const {
		return mValues.serverUrl;
	}
	void setServerUrl(const QString &serverUrl);
	QString getBindDn() const {
		return mValues.bindDn;
	}
	void setBindDn(const QString &bindDn);
	QString getPassword() const {
		return mValues.password;
	}
	void setPassword(const QString &password);
	int getAuthMethod() const {
		return mValues.authMethod;
	}
	void setAuthMethod(int authMethod);
	bool getTls() const {
		return mValues.tls;
	}
	void setTls(bool tls);
	int getServerCertificatesVerificationMode() const {
		return mValues.serverCertificatesVerificationMode;
	}
	void setServerCertificatesVerificationMode(int serverCertificatesVerificationMode);
	QString getBaseObject() const {
		return mValues.baseObject;
	}
	void setBaseObject(const QString &baseObject);
	QString getFilter() const {
		return mValues.filter;
	}
	void setFilter(const QString &filter);
	int getLimit() const {
		return mValues.limit;
	}
	void setLimit(int limit);
	int getTimeout() const {
		return mValues.timeout;
	}
	void setTimeout(int timeout);
	int getDelay() const {
		return mValues.delay;
	}
	void setDelay(int delay);
	int getMinCharacters() const {
		return mValues.minCharacters;
	}
	void setMinCharacters(int minCharacters);
	QString getNameAttribute() const {
		return mValues.nameAttribute;
	}
	void setNameAttribute(const QString &nameAttribute);
	QString getSipAttribute() const {
		return mValues.sipAttribute;
	}
	void setSipAttribute(const QString &sipAttribute);
	QString getSipDomain() const {
		return mValues.sipDomain;
	}
	void setSipDomain(const QString &sipDomain);
	bool getDebug() const {
		return mValues.debug;
	}
	void setDebug(bool debug);

	const LdapValues &values() const {
		return mValues;
	}

	Q_INVOKABLE void remove();
	Q_INVOKABLE void save();
	Q_INVOKABLE void undo();
	// A valid server address and a search base (blanks count in the base).
	Q_INVOKABLE bool isValid() const;
	// Whether the server address is one the LDAP library can use: ldap://, ldaps:// (with a host) or ldapi://
	// addresses, one or several.
	Q_INVOKABLE bool isServerUrlValid() const;

	// SDK thread: the model's values (the password left out), and the values written into the model.
	static LdapValues readFromModel(LdapModel &model);
	static void writeIntoModel(LdapModel &model, const LdapValues &values);

signals:
	void enabledChanged();
	void savedChanged();
	// The server is in use but the configuration file did not take it; reason is the file's error.
	void saveFailed(QString reason);
	void serverUrlChanged();
	void bindDnChanged();
	void passwordChanged();
	void authMethodChanged();
	void tlsChanged();
	void serverCertificatesVerificationModeChanged();
	void baseObjectChanged();
	void filterChanged();
	void limitChanged();
	void timeoutChanged();
	void delayChanged();
	void minCharactersChanged();
	void nameAttributeChanged();
	void sipAttributeChanged();
	void sipDomainChanged();
	void debugChanged();

private:
	void setSelf(const QSharedPointer<LdapCore> &me);
	void apply(const LdapValues &values);
	void edited();

	LdapValues mValues;
	bool mSaved = false;
	// Counts the edits: a save that completes after a later edit leaves the core unsaved.
	quint64 mEdits = 0;
	std::shared_ptr<LdapModel> mModel;
	QSharedPointer<SafeConnection<LdapCore, LdapModel>> mModelConnection;

	DECLARE_ABSTRACT_OBJECT
};
