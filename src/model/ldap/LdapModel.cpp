/*
 * Wraps one LDAP server as a pair of SDK objects, a directory and its params, and exposes their
 * settings as Qt values, with a change signal for each. The server URL, limit, time-out and
 * minimum characters are kept on the directory, the rest on the params. Setters edit the held
 * objects at once; save then builds a new directory from the params, swaps it for the old one in
 * the core and has the configuration written, while remove takes it out of the core. The
 * constructor fills both members, and the getters use them without a null check.
 */
#include "LdapModel.hpp"

#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>

#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(LdapModel)

namespace {
// Starting values for a directory made here; save falls back on them when there is no old
// directory to read from.
constexpr int NewTimeout = 5;
constexpr int NewLimit = 50;
constexpr int NewMinCharacters = 0;
} // namespace

// Three cases: a directory with params is used as it is; a null one leads to new params with the
// presets below and a new directory; one without params gets new params without those presets, and
// a new directory takes its place.
LdapModel::LdapModel(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory, QObject *parent)
    : QObject(parent) {
	Thread::checkSdkThread(getClassName());
	if (directory) {
		mDirectory = directory;
		mParams = directory->getLdapParams();
	}
	auto coreModel = CoreModel::instance();
	auto core = coreModel ? coreModel->getCore() : nullptr;
	if (!mParams && core) {
		// A new server, or a directory without params (it is given fresh ones: nothing reads a missing object).
		mParams = core->createLdapParams();
		if (!mDirectory) {
			mParams->setDelay(2000);
			mParams->enableTls(true);
			mParams->setEnabled(true);
		}
	}
	// Without a core the params are made directly, so that mParams is not null from here on and
	// the getters can dereference it.
	if (!mParams) mParams = std::make_shared<kestrova::LdapParams>();
	if (!mDirectory || !mDirectory->getLdapParams()) {
		mDirectory = core ? core->createLdapRemoteContactDirectory(mParams)
		                  : std::make_shared<kestrova::RemoteContactDirectory>(mParams);
		mDirectory->setTimeout(NewTimeout);
		mDirectory->setLimit(NewLimit);
		mDirectory->setMinCharacters(NewMinCharacters);
	}
}

LdapModel::~LdapModel() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// Drops only this model's own references. The core's list of directories is left alone; taking
	// the server out of it is the work of remove.
	mParams.reset();
	mDirectory.reset();
}

bool LdapModel::getEnabled() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mParams->getEnabled();
}

void LdapModel::setEnabled(const bool &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// The other setters follow the same steps: compare through the getter, write, then signal.
	// Setting a value that is already stored emits nothing, so a view bound both ways does not
	// echo its own change.
	if (getEnabled() == value) return;
	mParams->setEnabled(value);
	emit enabledChanged(value);
}

QString LdapModel::getServerUrl() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mDirectory->getServerUrl());
}

void LdapModel::setServerUrl(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getServerUrl() == value) return;
	mDirectory->setServerUrl(Utils::toSdkString(value));
	emit serverUrlChanged(value);
}

QString LdapModel::getBindDn() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mParams->getBindDn());
}

void LdapModel::setBindDn(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getBindDn() == value) return;
	mParams->setBindDn(Utils::toSdkString(value));
	emit bindDnChanged(value);
}

QString LdapModel::getPassword() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mParams->getPassword());
}

void LdapModel::setPassword(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getPassword() == value) return;
	mParams->setPassword(Utils::toSdkString(value));
	emit passwordChanged(value);
}

kestrova::Ldap::AuthMethod LdapModel::getAuthMethod() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mParams->getAuthMethod();
}

void LdapModel::setAuthMethod(const kestrova::Ldap::AuthMethod &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getAuthMethod() == value) return;
	mParams->setAuthMethod(value);
	emit authMethodChanged(value);
}

bool LdapModel::getTls() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mParams->tlsEnabled();
}

void LdapModel::setTls(const bool &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getTls() == value) return;
	mParams->enableTls(value);
	emit tlsChanged(value);
}

kestrova::Ldap::CertVerificationMode LdapModel::getServerCertificatesVerificationMode() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mParams->getServerCertificatesVerificationMode();
}

void LdapModel::setServerCertificatesVerificationMode(const kestrova::Ldap::CertVerificationMode &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getServerCertificatesVerificationMode() == value) return;
	mParams->setServerCertificatesVerificationMode(value);
	emit serverCertificatesVerificationModeChanged(value);
}

QString LdapModel::getBaseObject() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mParams->getBaseObject());
}

void LdapModel::setBaseObject(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getBaseObject() == value) return;
	mParams->setBaseObject(Utils::toSdkString(value));
	emit baseObjectChanged(value);
}

QString LdapModel::getFilter() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mParams->getFilter());
}

void LdapModel::setFilter(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getFilter() == value) return;
	mParams->setFilter(Utils::toSdkString(value));
	emit filterChanged(value);
}

int LdapModel::getLimit() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// The directory counts in uint32_t and the model in int, so limit, time-out and minimum
	// characters are cast both ways. The delay is held by the params and passes without a cast.
	return int(mDirectory->getLimit());
}

void LdapModel::setLimit(const int &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getLimit() == value) return;
	mDirectory->setLimit(uint32_t(value));
	emit limitChanged(value);
}

int LdapModel::getTimeout() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return int(mDirectory->getTimeout());
}

void LdapModel::setTimeout(const int &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getTimeout() == value) return;
	mDirectory->setTimeout(uint32_t(value));
	emit timeoutChanged(value);
}

int LdapModel::getDelay() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return mParams->getDelay();
}

void LdapModel::setDelay(const int &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getDelay() == value) return;
	mParams->setDelay(value);
	emit delayChanged(value);
}

int LdapModel::getMinCharacters() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return int(mDirectory->getMinCharacters());
}

void LdapModel::setMinCharacters(const int &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getMinCharacters() == value) return;
	mDirectory->setMinCharacters(uint32_t(value));
	emit minCharactersChanged(value);
}

QString LdapModel::getNameAttribute() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mParams->getNameAttribute());
}

void LdapModel::setNameAttribute(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getNameAttribute() == value) return;
	mParams->setNameAttribute(Utils::toSdkString(value));
	emit nameAttributeChanged(value);
}

QString LdapModel::getSipAttribute() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mParams->getSipAttribute());
}

void LdapModel::setSipAttribute(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getSipAttribute() == value) return;
	mParams->setSipAttribute(Utils::toSdkString(value));
	emit sipAttributeChanged(value);
}

QString LdapModel::getSipDomain() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	return Utils::fromSdkString(mParams->getSipDomain());
}

void LdapModel::setSipDomain(const QString &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getSipDomain() == value) return;
	mParams->setSipDomain(Utils::toSdkString(value));
	emit sipDomainChanged(value);
}

bool LdapModel::getDebug() const {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	// The params hold a level where the model shows a switch: only Verbose reads as true, and
	// setDebug writes either Verbose or Off.
	return mParams->getDebugLevel() == kestrova::Ldap::DebugLevel::Verbose;
}

void LdapModel::setDebug(const bool &value) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	if (getDebug() == value) return;
	mParams->setDebugLevel(value ? kestrova::Ldap::DebugLevel::Verbose : kestrova::Ldap::DebugLevel::Off);
	emit debugChanged(value);
}

bool LdapModel::save(QString *writeError) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto coreModel = CoreModel::instance();
	auto core = coreModel ? coreModel->getCore() : nullptr;
	// With no core there is nothing to register with: saved is not emitted, and true only means
	// that no write failed.
	if (!core) return true;
	uint32_t timeout = NewTimeout, limit = NewLimit, minCharacters = NewMinCharacters;
	if (mDirectory) {
		// Read before the swap, since the new directory is built from the params alone. A time-out
		// changed from 5 to 10 is held by the old directory and would be lost with it.
		timeout = mDirectory->getTimeout();
		limit = mDirectory->getLimit();
		minCharacters = mDirectory->getMinCharacters();
		// The old directory leaves the core before the new one enters, so saving the same server
		// twice does not list it twice.
		core->removeRemoteContactDirectory(mDirectory);
	}
	auto directory = core->createLdapRemoteContactDirectory(mParams);
	if (!directory) return true;
	mDirectory = directory;
	mDirectory->setTimeout(timeout);
	mDirectory->setLimit(limit);
	mDirectory->setMinCharacters(minCharacters);
	core->addRemoteContactDirectory(mDirectory);
	qDebug().noquote() << log().arg(QStringLiteral("LDAP Server saved"));
	// Taken again from the new directory, so that later setters edit the params this directory
	// reports, whether or not they are the object passed in above.
	mParams = mDirectory->getLdapParams();
	if (auto found = core->getFriendListByName("ldap_friends")) core->removeFriendList(found);
	// Tells that the core has taken the directory, not that the file is written: the result of
	// sync is known only below.
	emit saved();
	// The core wrote the servers into the file as it took them; a write that failed is still pending.
	auto config = core->getConfig();
	// A sync result of 0 is success, and a core without a config has nothing to write. Any other
	// result takes the failure path, with the server still registered.
	if (!config || config->sync() == 0) return true;
	const QString reason = Utils::fromSdkString(config->getWriteError());
	qWarning().noquote() << log().arg(QStringLiteral("LDAP Server not written to the configuration: ") + reason);
	if (writeError) *writeError = reason;
	return false;
}

void LdapModel::remove() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto coreModel = CoreModel::instance();
	auto core = coreModel ? coreModel->getCore() : nullptr;
	// The model keeps its directory and params after this, so the server URL can still be read for
	// the log line below.
	if (core && mDirectory) core->removeRemoteContactDirectory(mDirectory);
	// Named by its address: the settings may remove several servers at once.
	qDebug().noquote() << log().arg(QStringLiteral("LDAP Server removed: %1").arg(getServerUrl()));
	emit removed();
}
