/*
 * Carries a sign-in from the form to the SDK thread and its results back to the UI thread. login()
 * clears the old error, then posts a step that makes an account manager, connects its reports and
 * starts it. Each report goes through handleReport(), which updates the page and tells whether the
 * attempt is over, the moment to delete the manager. An attempt refused at once ends in the posted
 * step itself.
 */
#include "LoginPage.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <memory>

#include "model/account/AccountManager.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(LoginPage)

namespace {
QString connectionErrorText() {
	return QCoreApplication::translate("LoginPage", "default_account_connection_state_error_toast");
}
} // namespace

LoginPage::LoginPage(QObject *parent) : QObject(parent) {
	Thread::checkMainThread(getClassName());
}

LoginPage::~LoginPage() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void LoginPage::setBadIds(bool badIds) {
	if (mBadIds == badIds) return;
	mBadIds = badIds;
	emit reasonChanged();
}

void LoginPage::setRegistrationState(kestrova::RegistrationState state) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mRegistrationState == state) return;
	mRegistrationState = state;
	emit registrationStateChanged();
}

void LoginPage::setErrorMessage(const QString &message) {
	if (mErrorMessage == message) return;
	mErrorMessage = message;
	emit errorMessageChanged(message);
}

void LoginPage::login(const QString &username,
                      const QString &password,
                      const QString &displayName,
                      const QString &domain,
                      KestrovaEnums::TransportType transportType,
                      const QString &registrarUri,
                      const QString &outboundProxyAddress,
                      const QString &connectionId) {
	// setErrorMessage() drops a text equal to the current one, so without this a second attempt
	// failing with the same text would emit no errorMessageChanged.
	setErrorMessage(QString());
	auto coreModel = CoreModel::instance();
	if (!coreModel) {
		// The form waits for an outcome: it gets one.
		qWarning().noquote() << log().arg(QStringLiteral("Sign-in requested before the core exists"));
		setErrorMessage(connectionErrorText());
		return;
	}
	LoginPage *page = this; // the views' page lives as long as the program
	const kestrova::TransportType transport = KestrovaEnums::toSdk(transportType);
	Thread::postToSdk(
	    coreModel.get(),
	    [page, username, password, displayName, domain, transport, registrarUri, outboundProxyAddress, connectionId]() {
		    auto manager = new AccountManager();
		    // Written and read on the UI thread only, by this attempt's report handler.
		    auto held = std::make_shared<AccountManager *>(manager);
		    // Connected before login() is called, so that a report emitted during the call already
		    // has its receiver.
		    connectHandingOver(
		        manager, &AccountManager::registrationStateChanged, page,
		        [page, held](kestrova::RegistrationState state, kestrova::Reason reason, QString message) {
			        // Nulling the pointer lets a report that comes after a final one, such as
			        // Cleared after Ok, still update the page without touching the manager again.
			        if (page->handleReport(state, reason, message) && *held) {
				        (*held)->deleteLater();
				        *held = nullptr;
			        }
		        });
		    QString errorText;
		    if (manager->login(username, password, displayName, domain, transport, &errorText, registrarUri,
		                       outboundProxyAddress, connectionId))
			    return;
		    // The text is posted first, then a None report follows. handleReport() returns false
		    // for None, so the report handler leaves the manager alone and the deleteLater() below
		    // disposes of it.
		    Thread::postToUi(page, [page, errorText]() { page->setErrorMessage(errorText); });
		    emit manager->registrationStateChanged(kestrova::RegistrationState::None, kestrova::Reason::None,
		                                           QString());
		    manager->deleteLater();
	    });
}

bool LoginPage::handleReport(kestrova::RegistrationState state, kestrova::Reason reason, const QString &message) {
	setRegistrationState(state);
	// Written directly, not through setBadIds(), so reasonChanged goes out for every report, even
	// when the flag keeps its value. A report with another reason clears the flag.
	mBadIds = reason == kestrova::Reason::Forbidden;
	emit reasonChanged();
	switch (state) {
		case kestrova::RegistrationState::Ok:
		case kestrova::RegistrationState::Cleared:
			return true;
		case kestrova::RegistrationState::Failed:
			setErrorMessage(message.isEmpty() ? connectionErrorText() : message);
			return true;
		default:
			return false;
	}
}
