/*
 * Holds the settings of one LDAP server for the views and carries them to and from its model,
 * which is used on the SDK thread. A core is built there from values read once, then handed to the
 * UI thread, where the setters change a local copy and mark it unsaved. Saving posts a copy of
 * those values to the model, and undoing reads the model's values back into the core. An edit
 * counter ties the answer of a save to the values it was sent with. A typed password only travels
 * towards the model: it is never read back, and a successful save with no later edit clears it
 * here.
 */
#include "LdapCore.hpp"

#include <QJSEngine>
#include <QRegularExpression>
#include <QUrl>
#include <utility>

#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/ldap/LdapModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(LdapCore)

namespace {
// Does nothing while there is no application or it has no settings object.
void announceLdapChange() {
	if (auto app = App::instance())
		if (auto settings = app->getSettings()) emit settings->ldapConfigChanged();
}
} // namespace

// Call it on the SDK thread, as the constructor checks. The links need a shared pointer to the
// core, so setSelf() runs after construction, and before the core is handed to the UI thread.
QSharedPointer<LdapCore> LdapCore::create(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory) {
	QSharedPointer<LdapCore> core(new LdapCore(directory), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

LdapCore::LdapCore(const std::shared_ptr<kestrova::RemoteContactDirectory> &directory) {
	// The shared pointer owns the core; without this the QML engine could collect an object it got
	// from an invokable method.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	mModel = Utils::makeQObject_ptr<LdapModel>(directory);
	mValues = readFromModel(*mModel);
}

// Runs on the UI thread, unlike the constructor. The link is dropped before this core's hold on
// the model it joins.
LdapCore::~LdapCore() {
	Thread::checkMainThread(log().arg(Q_FUNC_INFO));
	mModelConnection.reset();
	mModel.reset();
}

void LdapCore::setSelf(const QSharedPointer<LdapCore> &me) {
	mModelConnection = SafeConnection<LdapCore, LdapModel>::create(me, mModel);
	mModelConnection->relayToCore(&LdapModel::saved, [](LdapCore *) { announceLdapChange(); });
	mModelConnection->relayToCore(&LdapModel::removed, [](LdapCore *) { announceLdapChange(); });
}

// The password is left out on purpose, so neither a fresh core nor an undo brings the stored one
// to the UI thread.
LdapValues LdapCore::readFromModel(LdapModel &model) {
	Thread::checkSdkThread(QStringLiteral("LdapCore") + QLatin1String(Q_FUNC_INFO));
	LdapValues values;
	values.serverUrl = model.getServerUrl();
	values.bindDn = model.getBindDn();
	// Enums travel as plain ints; writeIntoModel() casts them back unchanged, so a setter must be
	// given one of the enum's values.
	values.authMethod = int(model.getAuthMethod());
	values.tls = model.getTls();
	values.serverCertificatesVerificationMode = int(model.getServerCertificatesVerificationMode());
	values.baseObject = model.getBaseObject();
	values.filter = model.getFilter();
	values.limit = model.getLimit();
	values.timeout = model.getTimeout();
	values.delay = model.getDelay();
	values.minCharacters = model.getMinCharacters();
	values.nameAttribute = model.getNameAttribute();
	values.sipAttribute = model.getSipAttribute();
	values.sipDomain = model.getSipDomain();
	values.debug = model.getDebug();
	values.enabled = model.getEnabled();
	return values;
}

// This only sets the model's fields; save() has to call the model's own save() afterwards to store
// them.
void LdapCore::writeIntoModel(LdapModel &model, const LdapValues &values) {
	Thread::checkSdkThread(QStringLiteral("LdapCore") + QLatin1String(Q_FUNC_INFO));
	model.setServerUrl(values.serverUrl);
	model.setBindDn(values.bindDn);
	if (!values.password.isEmpty()) model.setPassword(values.password); // "" keeps the stored one
	model.setAuthMethod(kestrova::Ldap::AuthMethod(values.authMethod));
	model.setTls(values.tls);
	model.setServerCertificatesVerificationMode(kestrova::Ldap::CertVerificationMode(values.serverCertificatesVerificationMode));
	model.setBaseObject(values.baseObject);
	model.setFilter(values.filter);
	model.setLimit(values.limit);
	model.setTimeout(values.timeout);
	model.setDelay(values.delay);
	model.setMinCharacters(values.minCharacters);
	model.setNameAttribute(values.nameAttribute);
	model.setSipAttribute(values.sipAttribute);
	model.setSipDomain(values.sipDomain);
	model.setDebug(values.debug);
	model.setEnabled(values.enabled);
}

// The pattern of the field setters: an equal value returns at once, with no signal and no edit
// counted. Otherwise the value is stored before its signal, so a listener reads the new one, and
// the edit is noted last.
void LdapCore::setEnabled(bool enabled) {
	if (mValues.enabled == enabled) return;
	mValues.enabled = enabled;
	emit enabledChanged();
	edited();
}

void LdapCore::setSaved(bool saved) {
	if (mSaved == saved) return;
	mSaved = saved;
	emit savedChanged();
}

void LdapCore::setServerUrl(const QString &serverUrl) {
	if (mValues.serverUrl == serverUrl) return;
	mValues.serverUrl = serverUrl;
	emit serverUrlChanged();
	edited();
}

void LdapCore::setBindDn(const QString &bindDn) {
	if (mValues.bindDn == bindDn) return;
	mValues.bindDn = bindDn;
	emit bindDnChanged();
	edited();
}

// Emptying a typed password counts as an edit too, but the next save then leaves the model's
// password alone.
void LdapCore::setPassword(const QString &password) {
	if (mValues.password == password) return;
	mValues.password = password;
	emit passwordChanged();
	edited();
}

void LdapCore::setAuthMethod(int authMethod) {
	if (mValues.authMethod == authMethod) return;
	mValues.authMethod = authMethod;
	emit authMethodChanged();
	edited();
}

void LdapCore::setTls(bool tls) {
	if (mValues.tls == tls) return;
	mValues.tls = tls;
	emit tlsChanged();
	edited();
}

void LdapCore::setServerCertificatesVerificationMode(int serverCertificatesVerificationMode) {
	if (mValues.serverCertificatesVerificationMode == serverCertificatesVerificationMode) return;
	mValues.serverCertificatesVerificationMode = serverCertificatesVerificationMode;
	emit serverCertificatesVerificationModeChanged();
	edited();
}

void LdapCore::setBaseObject(const QString &baseObject) {
	if (mValues.baseObject == baseObject) return;
	mValues.baseObject = baseObject;
	emit baseObjectChanged();
	edited();
}

void LdapCore::setFilter(const QString &filter) {
	if (mValues.filter == filter) return;
	mValues.filter = filter;
	emit filterChanged();
	edited();
}

void LdapCore::setLimit(int limit) {
	if (mValues.limit == limit) return;
	mValues.limit = limit;
	emit limitChanged();
	edited();
}

void LdapCore::setTimeout(int timeout) {
	if (mValues.timeout == timeout) return;
	mValues.timeout = timeout;
	emit timeoutChanged();
	edited();
}

void LdapCore::setDelay(int delay) {
	if (mValues.delay == delay) return;
	mValues.delay = delay;
	emit delayChanged();
	edited();
}

void LdapCore::setMinCharacters(int minCharacters) {
	if (mValues.minCharacters == minCharacters) return;
	mValues.minCharacters = minCharacters;
	emit minCharactersChanged();
	edited();
}

void LdapCore::setNameAttribute(const QString &nameAttribute) {
	if (mValues.nameAttribute == nameAttribute) return;
	mValues.nameAttribute = nameAttribute;
	emit nameAttributeChanged();
	edited();
}

void LdapCore::setSipAttribute(const QString &sipAttribute) {
	if (mValues.sipAttribute == sipAttribute) return;
	mValues.sipAttribute = sipAttribute;
	emit sipAttributeChanged();
	edited();
}

void LdapCore::setSipDomain(const QString &sipDomain) {
	if (mValues.sipDomain == sipDomain) return;
	mValues.sipDomain = sipDomain;
	emit sipDomainChanged();
	edited();
}

void LdapCore::setDebug(bool debug) {
	if (mValues.debug == debug) return;
	mValues.debug = debug;
	emit debugChanged();
	edited();
}

// The saved flag alone could not show an edit made while a save runs, as it may be false already;
// the counter moves each time.
void LdapCore::edited() {
	++mEdits;
	setSaved(false);
}

// Goes through the setters so that only the fields that differ are announced. The password is not
// among them; undo() deals with it.
void LdapCore::apply(const LdapValues &values) {
	setServerUrl(values.serverUrl);
	setBindDn(values.bindDn);
	setAuthMethod(values.authMethod);
	setTls(values.tls);
	setServerCertificatesVerificationMode(values.serverCertificatesVerificationMode);
	setBaseObject(values.baseObject);
	setFilter(values.filter);
	setLimit(values.limit);
	setTimeout(values.timeout);
	setDelay(values.delay);
	setMinCharacters(values.minCharacters);
	setNameAttribute(values.nameAttribute);
	setSipAttribute(values.sipAttribute);
	setSipDomain(values.sipDomain);
	setDebug(values.debug);
	setEnabled(values.enabled);
}

void LdapCore::save() {
	if (!mModelConnection) return;
	// The model's saved() reaches the settings first (the views search again), then the completion below.
	// A server the file did not take is in use, not saved: the next start would not know it.
	using Outcome = std::pair<bool, QString>;
	// Both steps run later, so they capture copies: the values for the SDK thread, which must not
	// read mValues while the views change it, and the edit count for the way back.
	mModelConnection->postToModelAndBack(
	    [values = mValues](LdapModel *model) {
		    Thread::checkSdkThread(QStringLiteral("[LdapCore]: save step"));
		    writeIntoModel(*model, values);
		    QString writeError;
		    const bool written = model->save(&writeError);
		    return Outcome(written, writeError);
	    },
	    [edits = mEdits](LdapCore *core, const Outcome &outcome) {
		    // On failure the typed password and the unsaved state stay, so another save() sends
		    // the same values again.
		    if (!outcome.first) {
			    emit core->saveFailed(outcome.second);
			    return;
		    }
		    // For example, a save sent at count 3 comes back after one more edit: 4 differs from
		    // 3, so the password stays and the flag remains false.
		    if (core->mEdits != edits) return; // edited meanwhile: still unsaved
		    // What was typed is in the SDK now; the views do not get it back.
		    if (!core->mValues.password.isEmpty()) {
			    // Cleared directly, since setPassword() would count an edit and a second save
			    // already under way with the same count would then end as unsaved.
			    core->mValues.password.clear();
			    emit core->passwordChanged();
		    }
		    core->setSaved(true);
	    });
}

void LdapCore::undo() {
	if (!mModelConnection || !mModel) return;
	mModelConnection->postToModelAndBack([](LdapModel *model) { return readFromModel(*model); },
	                                     [](LdapCore *core, const LdapValues &values) {
		                                     core->apply(values);
		                                     // apply() does not touch the password, so one typed
		                                     // since the last save is dropped here, without
		                                     // counting as an edit.
		                                     if (!core->mValues.password.isEmpty()) {
			                                     core->mValues.password.clear();
			                                     emit core->passwordChanged();
		                                     }
	                                     });
}

// No step comes back to the core: the views learn of it through the model's removed signal,
// relayed in setSelf().
void LdapCore::remove() {
	if (!mModelConnection) return;
	mModelConnection->postToModel([](LdapModel *model) {
		Thread::checkSdkThread(QStringLiteral("[LdapCore]: remove step"));
		model->remove();
	});
}

bool LdapCore::isServerUrlValid() const {
	// One address or several, as the LDAP library takes them (separated by blanks or commas).
	static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
	// A run of blanks and commas is one separator and empty parts are skipped, so a text of blanks
	// alone gives an empty list and is not valid.
	const auto addresses = mValues.serverUrl.split(separators, Qt::SkipEmptyParts);
	if (addresses.isEmpty()) return false;
	for (const auto &address : addresses) {
		// This also stops "ldapi:/path", which has an accepted scheme and would otherwise pass
		// below without a host check.
		if (!address.contains(QStringLiteral("://"))) return false; // "ldap.example.org" names no protocol
		const QUrl url(address);
		const QString scheme = url.scheme().toLower();
		// A local socket is named by its path, which is no host.
		if (scheme == QLatin1String("ldapi")) continue;
		if (scheme != QLatin1String("ldap") && scheme != QLatin1String("ldaps")) return false;
		if (!url.isValid() || url.host().isEmpty()) return false;
	}
	return true;
}

// Looks at the text only and contacts no server. save() does not consult it, so a caller that
// wants only valid entries stored asks first.
bool LdapCore::isValid() const {
	return isServerUrlValid() && !mValues.baseObject.isEmpty();
}
