/*
 * Runs text commands against the core, one after another. runCommand has the text read into
 * requests, addProcess sorts them into mQueue, and runQueue executes them through the Commands
 * table while mConfiguration is None. fetch-config sets it to Asking, which holds back what
 * follows until the question is settled: confirmConfiguration moves on to Restarting and
 * runProcess then releases the queue, while resetProcesses drops it. A handler that finds the core
 * not yet on leaves itself with waitForCore, which calls it again later with the same arguments.
 */
#include "CliModel.hpp"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <mutex>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(CliModel)

static std::pair<QString, CliModel::Command> createCommand(const QString &functionName,
                                                           const char *functionDescription,
                                                           CliModel::Function function,
                                                           QHash<QString, CliModel::Argument> argsScheme,
                                                           bool genericArguments) {
	// The table's keys are lower case, so a lookup with "Call" would not find "call". The
	// description stays an untranslated literal, because the table is built during static
	// initialisation, before a translator can be installed.
	const QString name = functionName.toLower();
	return {name, {std::move(argsScheme), name, functionDescription, function, genericArguments}};
}

// Every command takes arguments it does not declare: "sip-address" of bye, accept and decline, "fetch-config" of
// fetch-config.
const QMap<QString, CliModel::Command> CliModel::Commands = {
    createCommand(QStringLiteral("show"),
                  QT_TRANSLATE_NOOP("CliModel", "show_function_description"),
                  &CliModel::cliShow,
                  {},
                  true),
    createCommand(QStringLiteral("fetch-config"),
                  QT_TRANSLATE_NOOP("CliModel", "fetch_config_function_description"),
                  &CliModel::cliFetchConfig,
                  {},
                  true),
    createCommand(QStringLiteral("call"),
                  QT_TRANSLATE_NOOP("CliModel", "call_function_description"),
                  &CliModel::cliCall,
                  {{QStringLiteral("sip-address"), {0, false}}},
                  true),
    createCommand(QStringLiteral("bye"),
                  QT_TRANSLATE_NOOP("CliModel", "bye_function_description"),
                  &CliModel::cliBye,
                  {},
                  true),
    createCommand(QStringLiteral("accept"),
                  QT_TRANSLATE_NOOP("CliModel", "accept_function_description"),
                  &CliModel::cliAccept,
                  {},
                  true),
    createCommand(QStringLiteral("decline"),
                  QT_TRANSLATE_NOOP("CliModel", "decline_function_description"),
                  &CliModel::cliDecline,
                  {},
                  true),
};

// moveToThread works only on an object without a parent, which is how instance() creates it.
// Without a CoreModel the object stays on the thread that made it.
CliModel::CliModel(QObject *parent) : QObject(parent) {
	// It lives where the core owner does, on the SDK thread.
	if (auto core = CoreModel::instance()) moveToThread(core->thread());
}

std::shared_ptr<CliModel> CliModel::instance() {
	static std::shared_ptr<CliModel> model;
	static std::once_flag once;
	// call_once lets threads that race for the first call share one object. The custom deleter
	// passes it to the deleteLater helper in place of a plain delete.
	std::call_once(once,
	               [] { model = std::shared_ptr<CliModel>(new CliModel(), [](CliModel *m) { ::deleteLater(m); }); });
	return model;
}

// Unknown arguments are refused only for commands without genericArguments, missing ones for every
// command. A refusal is logged and the function is not called: "call" without a sip-address ends
// here, and the queue goes on with the next entry.
void CliModel::Command::execute(const QHash<QString, QString> &args, CliModel *model) const {
	if (!genericArguments)
		for (auto it = args.cbegin(); it != args.cend(); ++it)
			if (!argsScheme.contains(it.key())) {
				qWarning().noquote()
				    << QStringLiteral("Command with invalid argument: `%1 (%2)`.").arg(functionName, forLog(it.key()));
				return;
			}
	for (auto it = argsScheme.cbegin(); it != argsScheme.cend(); ++it)
		if (!it.value().isOptional && args.value(it.key()).isEmpty()) {
			qWarning().noquote()
			    << QStringLiteral("Missing argument for command: '%1' (%2).").arg(functionName, it.key());
			return;
		}
	qDebug().noquote() << QStringLiteral("Execute %1").arg(functionName);
	(model->*function)(args);
}

void CliModel::runCommand(const QString &command) {
	const Reading reading = readCommand(command);
	// Executed at once and outside the queue, so the window is shown even while commands wait for
	// an answer about a configuration.
	if (reading.showFirst) Commands.value(QStringLiteral("show")).execute({}, this);
	if (reading.requests.isEmpty()) return;
	for (const Request &request : reading.requests)
		addProcess({Commands.value(request.name), request.origin, this, request.arguments});
	// Not runProcess, which would end a pending restart: commands that arrive while mConfiguration
	// is Asking or Restarting are only queued.
	runQueue();
}

void CliModel::addProcess(Process process) {
	// Higher origins go first. With a and b of origin 1 and 0 waiting, adding c of origin 1 gives
	// a, c, b.
	mQueue.append(std::move(process));
	// Entries of the same origin keep the order they came in.
	std::stable_sort(mQueue.begin(), mQueue.end(),
	                 [](const Process &a, const Process &b) { return a.origin > b.origin; });
}

// The call that resumes the queue from outside. It ends Restarting but leaves Asking alone, so it
// cannot run commands past an open question.
void CliModel::runProcess() {
	// The restart of a confirmed configuration is over: what waited behind it runs now.
	if (mConfiguration == Configuration::Restarting) mConfiguration = Configuration::None;
	if (mQueue.isEmpty()) {
		qInfo().noquote() << log().arg(QStringLiteral("Queue is empty. Nothing to do."));
		return;
	}
	if (mConfiguration == Configuration::Asking) {
		qInfo().noquote() << log().arg(
		    QStringLiteral("%1 commands wait for the answer about a configuration").arg(mQueue.size()));
		return;
	}
	runQueue();
}

void CliModel::runQueue() {
	if (mRunning) return; // a handler that goes on with the queue, from inside it: the loop below does
	mRunning = true;
	// Tested again before each command, because the one just run may have changed it. With show,
	// fetch-config and call queued, show runs, fetch-config sets Asking and the loop ends with
	// call still waiting; if there was nothing to ask, the state is None again and call runs next.
	while (!mQueue.isEmpty() && mConfiguration == Configuration::None) {
		qInfo().noquote() << log().arg(QStringLiteral("Processing command from queue"));
		// Taken out before it runs, since a handler may add to the queue or clear it.
		const Process process = mQueue.takeFirst();
		process.command.execute(process.arguments, process.model);
	}
	mRunning = false;
}

// Also withdraws the question, so later commands run at once. Commands already waiting in
// waitForCore have left the queue and are not dropped here.
void CliModel::resetProcesses() {
	if (!mQueue.isEmpty())
		qInfo().noquote() << log().arg(QStringLiteral("%1 waiting commands dropped").arg(mQueue.size()));
	mQueue.clear();
	mConfiguration = Configuration::None;
}

void CliModel::confirmConfiguration() {
	// Counts only while a question is open; otherwise a stray confirmation would block the queue
	// until the next runProcess.
	if (mConfiguration == Configuration::Asking) mConfiguration = Configuration::Restarting;
}

// False means that the core is on and the handler can go on. True means that the handler must
// return at once: it is called again, directly and not through the queue, when the core comes on,
// or dropped after mCoreWaitMs.
bool CliModel::waitForCore(Function handler, const QString &name, const QHash<QString, QString> &args) {
	auto model = CoreModel::instance();
	auto core = model ? model->getCore() : nullptr;
	if (core && core->getGlobalState() == kestrova::GlobalState::On) return false;
	qInfo().noquote() << log().arg(QStringLiteral("`%1` waits for the core").arg(name));
	// Once at most: at the first On, or never when the bound comes first.
	auto connection = std::make_shared<QMetaObject::Connection>();
	// Shared by the two lambdas, which outlive this call: whichever comes first sets it, and the
	// other then does nothing.
	auto settled = std::make_shared<bool>(false);
	if (model)
		*connection =
		    connect(model.get(), &CoreModel::globalStateChanged, this,
		            [this, connection, settled, handler, args](const std::shared_ptr<kestrova::Core> &,
		                                                       kestrova::GlobalState state, const std::string &) {
			            if (state != kestrova::GlobalState::On || *settled) return;
			            *settled = true;
			            disconnect(*connection);
			            (this->*handler)(args);
		            });
	// Without a CoreModel there is no signal to wait for, and this timer alone ends the wait by
	// dropping the command.
	QTimer::singleShot(mCoreWaitMs, this, [this, connection, settled, name]() {
		if (*settled) return;
		*settled = true;
		disconnect(*connection);
		qWarning().noquote() << log().arg(
		    QStringLiteral("`%1` dropped: the core was not on after %2 ms").arg(name).arg(mCoreWaitMs));
		// Only fetch-config holds the queue while it waits, so dropping it has to release the
		// queue. The name must match the one cliFetchConfig passes.
		if (name == QLatin1String("fetch-config")) {
			mConfiguration = Configuration::None;
			runQueue();
		}
	});
	return true;
}

void CliModel::cliShow(const QHash<QString, QString> &) {
	emit showMainWindow();
}

void CliModel::cliFetchConfig(const QHash<QString, QString> &args) {
	// The argument is not declared in the table, so execute does not check for it. Leaving before
	// the state changes lets the queue go on.
	if (!args.contains(QStringLiteral("fetch-config"))) return;
	// What comes after waits for the user's answer, and for the restart of a confirmed configuration.
	mConfiguration = Configuration::Asking;
	// Asking is already set here, so the commands behind also wait while the core starts. The
	// handler sets it again when it is called back.
	if (waitForCore(&CliModel::cliFetchConfig, QStringLiteral("fetch-config"), args)) return;
	auto model = CoreModel::instance();
	// On true the state stays Asking until confirmConfiguration or resetProcesses is called.
	if (model && model->useFetchConfig(args.value(QStringLiteral("fetch-config")), true)) return;
	// Nothing to ask about (the address was reported): the queue goes on.
	mConfiguration = Configuration::None;
	// Called from within the queue's loop, this returns at once and the loop continues; called
	// back after a wait for the core, no loop is running and this one has to start it.
	runQueue();
}

void CliModel::cliCall(const QHash<QString, QString> &args) {
	const QString address = args.value(QStringLiteral("sip-address"));
	if (address.isEmpty()) return;
	// The wait comes before anything that uses the core; a call held back this way is placed when
	// the core reports On.
	if (waitForCore(&CliModel::cliCall, QStringLiteral("call"), args)) return;
	// The encryption of the settings, as for a call placed from the views.
	auto core = CoreModel::sdkCore();
	if (!core) return;
	ToolModel::createCall(address, QVariantMap(), QString(), QHash<QString, QString>(), core->getMediaEncryption(),
	                      nullptr);
}

// The call a command names: by its remote address, else the one that rings (accept, decline) or the current
// one (bye).
static std::shared_ptr<kestrova::Call>
chosenCall(const std::shared_ptr<kestrova::Core> &core, const QHash<QString, QString> &args, bool ringing) {
	const QString address = args.value(QStringLiteral("sip-address"));
	// An empty address and "*" both mean no particular call. cliBye handles "*" itself, so here it
	// comes only from accept and decline.
	if (address.isEmpty() || address == QLatin1String("*")) {
		if (!ringing) return core->getCurrentCall();
		// The core's current call is never one that rings: accept and decline take the first that does.
		for (const auto &call : core->getCalls())
			if (call->getDir() == kestrova::Call::Dir::Incoming &&
			    (call->getState() == kestrova::Call::State::IncomingReceived ||
			     call->getState() == kestrova::Call::State::IncomingEarlyMedia))
				return call;
		return nullptr;
	}
	// Text that gives no address finds no call, which the caller logs. ringing plays no part here:
	// a call found by address may be in any state.
	auto remote = ToolModel::interpretUrl(address);
	return remote ? core->getCallByRemoteAddress2(remote) : nullptr;
}

void CliModel::cliBye(const QHash<QString, QString> &args) {
	if (waitForCore(&CliModel::cliBye, QStringLiteral("bye"), args)) return;
	auto core = CoreModel::sdkCore();
	// For bye, "*" means every call, so it must be handled before chosenCall, which would pick
	// only the current one.
	if (args.value(QStringLiteral("sip-address")) == QLatin1String("*")) {
		core->terminateAllCalls();
		return;
	}
	if (auto call = chosenCall(core, args, false)) call->terminate();
	else qWarning().noquote() << log().arg(QStringLiteral("Cannot find a call to bye."));
}

void CliModel::cliAccept(const QHash<QString, QString> &args) {
	if (waitForCore(&CliModel::cliAccept, QStringLiteral("accept"), args)) return;
	// Without an address and with two calls ringing, the first in the core's list is accepted.
	auto call = chosenCall(CoreModel::sdkCore(), args, true);
	if (!call) qWarning().noquote() << log().arg(QStringLiteral("Cannot find a call to accept."));
	else if (call->accept() != 0) qWarning().noquote() << log().arg(QStringLiteral("The call cannot be accepted."));
}

void CliModel::cliDecline(const QHash<QString, QString> &args) {
	if (waitForCore(&CliModel::cliDecline, QStringLiteral("decline"), args)) return;
	// Chosen by the same rule as for accept, so both commands without an address refer to the same
	// ringing call.
	auto call = chosenCall(CoreModel::sdkCore(), args, true);
	if (!call) qWarning().noquote() << log().arg(QStringLiteral("Cannot find a call to decline."));
	else if (call->decline(kestrova::Reason::Declined) != 0)
		qWarning().noquote() << log().arg(QStringLiteral("The call cannot be declined."));
}
