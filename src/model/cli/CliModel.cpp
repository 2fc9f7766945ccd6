#include "CliModel.hpp"

#include <QCoreApplication>
#include <mutex>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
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
const QString CliModel::AppScheme = QStringLiteral("kestrova-varno");
const QString CliModel::ConfigScheme = QStringLiteral("kestrova-varno-config");
const QRegularExpression CliModel::FunctionNameExpression(QStringLiteral("^\\s*([a-z-]+)\\s*"));

// "scheme:rest?query" up to a blank or a quote, and "scheme://user:password@".
static const QRegularExpression AddressQueryExpression(QStringLiteral("([a-z][a-z0-9+.-]*:[^\\s\"'?]*)\\?[^\\s\"']*"),
                                                       QRegularExpression::CaseInsensitiveOption);
static const QRegularExpression AddressPasswordExpression(
    QStringLiteral("([a-z][a-z0-9+.-]*://[^\\s\"'/@:]*):[^\\s\"'/@]*@"), QRegularExpression::CaseInsensitiveOption);
static constexpr qsizetype LoggedCommandLength = 200;

std::shared_ptr<CliModel> CliModel::instance() {
	static std::shared_ptr<CliModel> model;
	static std::once_flag once;
	std::call_once(once, [] {
		model = std::shared_ptr<CliModel>(new CliModel(), [](CliModel *m) { ::deleteLater(m); });
		// It lives where the core owner does, on the SDK thread.
		if (auto core = CoreModel::instance()) model->moveToThread(core->thread());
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

QString CliModel::forLog(const QString &command) {
	QString text = command;
	text.replace(AddressQueryExpression, QStringLiteral("\\1"));
	text.replace(AddressPasswordExpression, QStringLiteral("\\1@"));
	const qsizetype length = text.size();
	if (length > LoggedCommandLength) text = text.left(LoggedCommandLength);
	// Control characters would let a command forge log lines.
	QString shown;
	shown.reserve(text.size());
	for (const QChar c : text) {
		if (c == u'\n') shown += QStringLiteral("\\n");
		else if (c == u'\r') shown += QStringLiteral("\\r");
		else if (c == u'\t') shown += QStringLiteral("\\t");
		else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
			shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
		else shown += c;
	}
	if (length > LoggedCommandLength) shown += QStringLiteral("… (%1 characters)").arg(length);
	return shown;
}

void CliModel::runCommand(const QString &command) {
	// The command itself was logged where it arrived.
	qInfo().noquote() << log().arg(QStringLiteral("Detecting cli command…"));
	const QString text = command.trimmed();
	Process process;
	const QString name = parseFunctionName(text);
	if (!name.isEmpty()) {
		const auto match = FunctionNameExpression.match(text.toLower());
		process = {Commands.value(name), parseArguments(text.mid(match.capturedEnd(0)))};
		// "fetch-config=<address>": the address is the whole rest, whatever it holds.
		if (name == QLatin1String("fetch-config") && !process.arguments.contains(name)) {
			QString value = text.mid(match.capturedEnd(1)).trimmed();
			if (value.startsWith(QLatin1Char('='))) value = value.mid(1).trimmed();
			process.arguments.insert(name, value);
		}
	} else if (!commandForAddress(text, &process)) {
		qWarning().noquote() << log().arg(QStringLiteral("Unknown command or address: `%1`").arg(forLog(command)));
		return;
	}
	const auto &scheme = process.command.argsScheme;
	for (auto it = scheme.cbegin(); it != scheme.cend(); ++it)
		if (!it.value().isOptional && process.arguments.value(it.key()).isEmpty()) {
			qWarning().noquote() << log().arg(
			    QStringLiteral("Missing argument `%1` for `%2`").arg(it.key(), process.command.functionName));
			return;
		}
	mQueue.append(process);
	runProcess();
}

// An address opened from outside: one of the calling schemes, or a configuration to fetch.
bool CliModel::commandForAddress(const QString &address, Process *process) const {
	const QString scheme = address.section(QLatin1Char(':'), 0, 0).toLower();
	QString rest = address.section(QLatin1Char(':'), 1);
	if (rest.startsWith(QLatin1String("//"))) rest = rest.mid(2);
	if (rest.isEmpty()) return false;
	if (scheme == ConfigScheme) {
		*process = {Commands.value(QStringLiteral("fetch-config")), {{QStringLiteral("fetch-config"), rest}}};
		return true;
	}
	QString target;
	if (scheme == QLatin1String("sip") || scheme == QLatin1String("sips") || scheme == QLatin1String("tel"))
		target = address;
	else if (scheme == QLatin1String("callto") || scheme == AppScheme) target = rest;
	else return false;
	*process = {Commands.value(QStringLiteral("call")), {{QStringLiteral("sip-address"), target}}};
	return true;
}

void CliModel::runProcess() {
	if (mQueue.isEmpty()) {
		qInfo().noquote() << log().arg(QStringLiteral("Queue is empty. Nothing to do."));
		return;
	}
	qInfo().noquote() << log().arg(QStringLiteral("Processing command from queue"));
	const Process process = mQueue.takeFirst();
	(this->*process.command.function)(process.arguments);
}

void CliModel::whenCoreIsOn(std::function<void()> function) {
	auto model = CoreModel::instance();
	if (!model) return;
	auto core = model->getCore();
	if (core && core->getGlobalState() == kestrova::GlobalState::On) {
		function();
		return;
	}
	connect(
	    model.get(), &CoreModel::globalStateChanged, this, [this, function]() { whenCoreIsOn(function); },
	    Qt::SingleShotConnection);
}

static std::shared_ptr<kestrova::Call> ringingCall() {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	for (const auto &call : core->getCalls())
		if (call->getDir() == kestrova::Call::Dir::Incoming && call->getState() == kestrova::Call::State::IncomingReceived)
			return call;
	return nullptr;
}

void CliModel::cliShow(const QHash<QString, QString> &) {
	emit showMainWindow();
}

void CliModel::cliFetchConfig(const QHash<QString, QString> &args) {
	const QString path = args.value(QStringLiteral("fetch-config"));
	// The user confirms it before anything is fetched.
	whenCoreIsOn([path]() {
		if (auto model = CoreModel::instance()) model->useFetchConfig(path, true);
	});
}

void CliModel::cliCall(const QHash<QString, QString> &args) {
	const QString address = args.value(QStringLiteral("sip-address"));
	whenCoreIsOn([address]() {
		ToolModel::createCall(address, QVariantMap(), QString(), QHash<QString, QString>(), kestrova::MediaEncryption::None,
		                      nullptr);
	});
}

void CliModel::cliBye(const QHash<QString, QString> &) {
	auto core = CoreModel::sdkCore();
	if (!core) return;
	auto call = core->getCurrentCall();
	if (!call && !core->getCalls().empty()) call = core->getCalls().front();
	if (call) call->terminate();
}

void CliModel::cliAccept(const QHash<QString, QString> &) {
	if (auto call = ringingCall()) call->accept();
}

void CliModel::cliDecline(const QHash<QString, QString> &) {
	if (auto call = ringingCall()) call->decline();
}
