// The services a sign-in or a registration meets (context property `signInHelper`): the registrars of the
// simulated service, the accounts the core was given, and the scripted account service with what it was asked.
#pragma once

#include <QObject>
#include <QVariant>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>
#include <kestrova/sim.hh>
#include <string>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

class SignInTestHelper : public QObject {
	Q_OBJECT
public:
	// The registrar of the domain knows this user with this password.
	Q_INVOKABLE void
	setRegistrarAccount(const QString &domain, const QString &username, const QString &password) const {
		kestrova::sim::setRegistrarAccount(domain.toStdString(), username.toStdString(), password.toStdString());
	}
	// The domain's registrar answers nothing (or answers again).
	Q_INVOKABLE void setRegistrarSilent(const QString &domain, bool silent) const {
		kestrova::sim::setRegistrarSilent(domain.toStdString(), silent);
	}

	// The core's accounts of a domain as the service was told them: identity, display name, registrar address and
	// its transport (the SDK's numbers), outbound routes, and the user id of their credentials; of the password
	// only whether it is the given one.
	Q_INVOKABLE QVariantList sdkAccounts(const QString &domain, const QString &password) const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [domain, password] {
			QVariantList found;
			for (const auto &account : CoreModel::instance()->getCore()->getAccountList()) {
				auto params = account->getParams();
				auto identity = params ? params->getIdentityAddress() : nullptr;
				if (!identity || QString::fromStdString(identity->getDomain()) != domain) continue;
				QVariantMap row;
				row["identity"] = QString::fromStdString(identity->asStringUriOnly());
				row["displayName"] = QString::fromStdString(identity->getDisplayName());
				auto server = params->getServerAddress();
				row["server"] = server ? QString::fromStdString(server->asStringUriOnly()) : QString();
				row["transport"] = server ? int(server->getTransport()) : -1;
				QStringList routes;
				for (const auto &route : params->getRoutesAddresses())
					routes << QString::fromStdString(route->asStringUriOnly());
				row["routes"] = routes;
				auto auth = account->findAuthInfo();
				row["userid"] = auth ? QString::fromStdString(auth->getUserid()) : QString();
				row["passwordMatches"] = auth && QString::fromStdString(auth->getPassword()) == password;
				found << row;
			}
			return found;
		});
	}

	// Removes the core's accounts of the domain and their credentials.
	Q_INVOKABLE void removeSdkAccounts(const QString &domain) const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [domain] {
			auto core = CoreModel::instance()->getCore();
			for (const auto &account : core->getAccountList()) {
				auto params = account->getParams();
				auto identity = params ? params->getIdentityAddress() : nullptr;
				if (!identity || QString::fromStdString(identity->getDomain()) != domain) continue;
				if (auto auth = account->findAuthInfo()) core->removeAuthInfo(auth);
				core->removeAccount(account);
			}
			return true;
		});
	}

	// The account service of a registration by phone: a validation page on the account site, "not validated
	// yet" until validateRegistration, then the account sipAddress and its code sent by SMS; the first code
	// check is refused ("Wrong code"), the next ones succeed. What the service was asked is in accountRequests.
	Q_INVOKABLE void scriptPhoneRegistration(const QString &sipAddress) const {
		using Type = kestrova::AccountManagerServicesRequest::Type;
		kestrova::sim::AccountManagerAnswer notYet;
		notYet.kind = kestrova::sim::AccountManagerAnswer::Kind::Error;
		notYet.statusCode = 400;
		notYet.errorMessage = "Not validated yet";
		scriptAnswer(Type::AccountCreationRequestToken, "https://" KV_ACCOUNT_SITE_HOST "/validate/rt-view");
		scriptAnswer(Type::AccountCreationTokenFromAccountCreationRequestToken, notYet);
		scriptAnswer(Type::CreateAccountUsingToken, sipAddress.toStdString());
		scriptAnswer(Type::SendPhoneNumberLinkingCodeBySms, "");
		kestrova::sim::AccountManagerAnswer wrongCode = notYet;
		wrongCode.errorMessage = "Wrong code";
		scriptAnswer(Type::LinkPhoneNumberUsingCode, wrongCode);
		scriptAnswer(Type::LinkPhoneNumberUsingCode, "");
	}

	// The user validated in the browser: the next check gives the creation token, and the service will know the
	// account with this password once created.
	Q_INVOKABLE void validateRegistration(const QString &username, const QString &password) const {
		scriptAnswer(kestrova::AccountManagerServicesRequest::Type::AccountCreationTokenFromAccountCreationRequestToken,
		             "ct-view");
		kestrova::sim::setRegistrarAccount(KV_SERVICE_DOMAIN, username.toStdString(), password.toStdString());
	}

	// The arguments of every request of that type the account service got, oldest first.
	Q_INVOKABLE QVariantList accountRequests(int type) const {
		const auto requests = invokeBlocking(App::getSdkThread()->getContextObject(), [] {
			return kestrova::sim::submittedAccountManagerRequests(CoreModel::instance()->getCore());
		});
		QVariantList found;
		for (const auto &request : requests) {
			if (int(request.type) != type) continue;
			QStringList arguments;
			for (const auto &argument : request.arguments)
				arguments << QString::fromStdString(argument);
			found << arguments;
		}
		return found;
	}

	// The account service refuses every request of that type (AccountManagerServicesRequest::Type's number) with
	// this status and message, until forgetAccountAnswers.
	Q_INVOKABLE void scriptAccountError(int type, int statusCode, const QString &message) const {
		kestrova::sim::AccountManagerAnswer answer;
		answer.kind = kestrova::sim::AccountManagerAnswer::Kind::Error;
		answer.statusCode = statusCode;
		answer.errorMessage = message.toStdString();
		scriptAnswer(kestrova::AccountManagerServicesRequest::Type(type), answer);
	}
	// The scripted answers are dropped: the demo service answers again.
	Q_INVOKABLE void forgetAccountAnswers() const {
		invokeBlocking(App::getSdkThread()->getContextObject(), [] { kestrova::sim::forgetAccountManagerAnswers(); });
	}

private:
	static void scriptAnswer(kestrova::AccountManagerServicesRequest::Type type, const std::string &data) {
		kestrova::sim::AccountManagerAnswer answer;
		answer.data = data;
		scriptAnswer(type, answer);
	}
	static void scriptAnswer(kestrova::AccountManagerServicesRequest::Type type,
	                         const kestrova::sim::AccountManagerAnswer &answer) {
		invokeBlocking(App::getSdkThread()->getContextObject(), [type, answer] {
			kestrova::sim::scriptAccountManager(CoreModel::instance()->getCore(), type, answer);
		});
	}
};
