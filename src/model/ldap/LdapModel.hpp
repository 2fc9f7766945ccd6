#pragma once

#include <QObject>
#include <kestrova/ldap_params.hh>
#include <kestrova/remote_contact_directory.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One LDAP server on the SDK thread: the directory and the params it is made from, edited in place. Only save
// and remove touch the SDK core's list of directories. SDK thread only.
class LdapModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	// Around an existing directory, or (null) a new one that the core does not know until its first save.
	explicit LdapModel(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory, QObject *parent = nullptr);
	~LdapModel() override;

	bool getEnabled() const;
	void setEnabled(const bool &enabled);
	QString getServerUrl() const;
	void setServerUrl(const QString &serverUrl);
	QString getBindDn() const;
	void setBindDn(const QString &bindDn);
	QString getPassword() const;
	void setPassword(const QString &password);
	kestrova::Ldap::AuthMethod getAuthMethod() const;
	void setAuthMethod(const kestrova::Ldap::AuthMethod &authMethod);
	bool getTls() const;
	void setTls(const bool &tls);
	kestrova::Ldap::CertVerificationMode getServerCertificatesVerificationMode() const;
	void setServerCertificatesVerificationMode(const kestrova::Ldap::CertVerificationMode &serverCertificatesVerificationMode);
	QString getBaseObject() const;
	void setBaseObject(const QString &baseObject);
	QString getFilter() const;
	void setFilter(const QString &filter);
	int getLimit() const;
	void setLimit(const int &limit);
	int getTimeout() const;
	void setTimeout(const int &timeout);
	int getDelay() const;
	void setDelay(const int &delay);
	int getMinCharacters() const;
	void setMinCharacters(const int &minCharacters);
	QString getNameAttribute() const;
	void setNameAttribute(const QString &nameAttribute);
	QString getSipAttribute() const;
	void setSipAttribute(const QString &sipAttribute);
	QString getSipDomain() const;
	void setSipDomain(const QString &sipDomain);
	bool getDebug() const;
	void setDebug(const bool &debug);

	// Registers a directory made from the params in place of the held one (limit, time-out and minimum kept) and
	// drops the contacts the search gathered from LDAP servers. False when the configuration file could not be
	// written (the server is in use until the program ends); writeError then tells why.
	bool save(QString *writeError = nullptr);
	void remove();

	std::shared_ptr<kestrova::RemoteContactDirectory> getDirectory() const {
		return mDirectory;
	}

signals:
	void enabledChanged(bool enabled);
	void serverUrlChanged(QString serverUrl);
	void bindDnChanged(QString bindDn);
	void passwordChanged(QString password);
	void authMethodChanged(kestrova::Ldap::AuthMethod authMethod);
	void tlsChanged(bool tls);
	void serverCertificatesVerificationModeChanged(kestrova::Ldap::CertVerificationMode serverCertificatesVerificationMode);
	void baseObjectChanged(QString baseObject);
	void filterChanged(QString filter);
	void limitChanged(int limit);
	void timeoutChanged(int timeout);
	void delayChanged(int delay);
	void minCharactersChanged(int minCharacters);
	void nameAttributeChanged(QString nameAttribute);
	void sipAttributeChanged(QString sipAttribute);
	void sipDomainChanged(QString sipDomain);
	void debugChanged(bool debug);
	void saved();
	void removed();

private:
	std::shared_ptr<kestrova::RemoteContactDirectory> mDirectory;
	std::shared_ptr<kestrova::LdapParams> mParams;

	DECLARE_ABSTRACT_OBJECT
};
