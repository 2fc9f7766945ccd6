#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>
#include <kestrova/sim.hh>
#include <string>
#include <utility>
#include <vector>

#include "model/core/CoreFixture.hpp"

namespace kvtest {

// The provider's account-manager service as the tests script it: answers per request type, used in turn.
using Answer = kestrova::sim::AccountManagerAnswer;
using RequestType = kestrova::AccountManagerServicesRequest::Type;

inline std::vector<kestrova::sim::SubmittedAccountManagerRequest> submitted() {
	return onSdk([] { return kestrova::sim::submittedAccountManagerRequests(CoreModel::instance()->getCore()); });
}

inline void script(RequestType type, const Answer &answer) {
	onSdk([=] { kestrova::sim::scriptAccountManager(CoreModel::instance()->getCore(), type, answer); });
}

inline Answer success(const std::string &data) {
	Answer answer;
	answer.data = data;
	return answer;
}

inline Answer failure(const std::string &message, std::vector<std::pair<std::string, std::string>> fields = {}) {
	Answer answer;
	answer.kind = Answer::Kind::Error;
	answer.statusCode = 400;
	answer.errorMessage = message;
	answer.withParameterErrors = !fields.empty();
	answer.parameterErrors = std::move(fields);
	return answer;
}

inline Answer devicesAnswer(std::vector<Answer::Device> devices) {
	Answer answer;
	answer.kind = Answer::Kind::Devices;
	answer.devices = std::move(devices);
	return answer;
}

// The requests the service got from a mark on.
class RequestLog {
public:
	void mark() {
		mFrom = submitted().size();
	}
	std::vector<kestrova::sim::SubmittedAccountManagerRequest> since() const {
		auto all = submitted();
		return {all.begin() + long(mFrom), all.end()};
	}

private:
	size_t mFrom = 0;
};

// The browser while it lives: the web addresses the program asked to open (a QDesktopServices URL handler).
class Browser : public QObject {
	Q_OBJECT
public:
	Browser() {
		QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
		QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
	}
	~Browser() override {
		QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
		QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
	}
	QList<QUrl> opened;
public slots:
	void open(const QUrl &url) {
		opened << url;
	}
};

} // namespace kvtest

Q_DECLARE_METATYPE(kestrova::sim::AccountManagerAnswer)
