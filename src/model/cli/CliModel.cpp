#include "CliModel.hpp"

#include <QCoreApplication>
#include <mutex>

#include "app/App.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CliModel)

static std::pair<QString, CliModel::Command> createCommand(const QString &functionName,
                                                           const char *functionDescription,
                                                           CliModel::Function function,
                                                           QHash<QString, CliModel::Argument> argsScheme = {},
                                                           bool genericArguments = true) {
	const QString name = functionName.toLower();
	return {name, {name, QByteArray(functionDescription), function, std::move(argsScheme), genericArguments}};
}

const QMap<QString, CliModel::Command> CliModel::Commands = {
    createCommand(QStringLiteral("show"), QT_TRANSLATE_NOOP("CliModel", "show_function_description"),
                  &CliModel::cliShow),
    createCommand(QStringLiteral("fetch-config"), QT_TRANSLATE_NOOP("CliModel", "fetch_config_function_description"),
                  &CliModel::cliFetchConfig),
    createCommand(QStringLiteral("call"), QT_TRANSLATE_NOOP("CliModel", "call_function_description"),
                  &CliModel::cliCall, {{QStringLiteral("sip-address"), {0, false}}}),
    createCommand(QStringLiteral("bye"), QT_TRANSLATE_NOOP("CliModel", "bye_function_description"), &CliModel::cliBye),
    createCommand(QStringLiteral("accept"), QT_TRANSLATE_NOOP("CliModel", "accept_function_description"),
                  &CliModel::cliAccept),
    createCommand(QStringLiteral("decline"), QT_TRANSLATE_NOOP("CliModel", "decline_function_description"),
                  &CliModel::cliDecline),
};

const QRegularExpression CliModel::ArgumentExpression(
    QStringLiteral("(?:(?:([\\w-]+)\\s*)(?:=|\\s)(?:\"([^\"\\\\]*(?:\\\\.[^\"\\\\]*)*)\"|([^\\s]+)\\s*))"));
const QRegularExpression CliModel::FunctionNameExpression(QStringLiteral("^\\s*([a-z-]+)\\s*"));

std::shared_ptr<CliModel> CliModel::instance() {
	static std::shared_ptr<CliModel> model;
	static std::once_flag once;
	std::call_once(once, [] {
		model = std::shared_ptr<CliModel>(new CliModel(), [](CliModel *m) { ::deleteLater(m); });
		if (auto thread = App::getSdkThread()) model->moveToThread(thread);
	});
	return model;
}

void CliModel::resetProcesses() {
	mQueue.clear();
}

QString CliModel::parseFunctionName(const QString &command) {
	const auto match = FunctionNameExpression.match(command.toLower());
	if (!match.hasMatch()) return QString();
	const QString name = match.captured(1);
	return Commands.contains(name) ? name : QString();
}

QHash<QString, QString> CliModel::parseArguments(const QString &text) {
	QHash<QString, QString> arguments;
	for (auto it = ArgumentExpression.globalMatch(text); it.hasNext();) {
		const auto match = it.next();
		const QString quoted = match.captured(2);
		arguments.insert(match.captured(1), quoted.isEmpty() ? match.captured(3) : quoted);
	}
	return arguments;
}

void CliModel::cliShow(const QHash<QString, QString> &) {
	emit showMainWindow();
}

// The other commands act on calls and provisioning, which reach this runner with the second start.
void CliModel::cliFetchConfig(const QHash<QString, QString> &) {
}
void CliModel::cliCall(const QHash<QString, QString> &) {
}
void CliModel::cliBye(const QHash<QString, QString> &) {
}
void CliModel::cliAccept(const QHash<QString, QString> &) {
}
void CliModel::cliDecline(const QHash<QString, QString> &) {
}
