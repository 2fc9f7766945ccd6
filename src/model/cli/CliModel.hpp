#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>

#include "tool/AbstractObject.hpp"

// Runs the commands given on the command line, handed over by a second start of the program, or opened as links
// from the desktop. Lives on the SDK thread.
//
// Reading (CliModelReading.cpp) needs no core: a text becomes requests, each a command of the table with its
// arguments and an origin that orders the queue (a configuration address's fetch first, then commands named by an
// address's parameters, then the text's own command). Running takes the queue through at once; it stops only
// behind a configuration the user has not answered yet, and goes on after the restart it causes.
class CliModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	struct Argument {
		int type = 0; // 0: text
		bool isOptional = false;
	};
	using Function = void (CliModel::*)(const QHash<QString, QString> &);
	struct Command {
		QHash<QString, Argument> argsScheme;
		QString functionName;
		const char *functionDescription = nullptr; // translation id of the "CliModel" context
		Function function = nullptr;
		bool genericArguments = false;

		// Checks the arguments against the row, then runs its handler on model.
		void execute(const QHash<QString, QString> &args, CliModel *model) const;
	};
	// Where a queue entry comes from; higher runs first.
	enum Origin { OwnCommand = 0, ParameterCommand = 1, ConfigurationAddress = 5 };
	// One command read from a text.
	struct Request {
		QString name;
		int origin = OwnCommand;
		QHash<QString, QString> arguments;
	};
	// What a text asks for; nothing when it was refused (the reason is logged).
	struct Reading {
		QList<Request> requests;
		// A configuration address brings the window up at once, before its fetch waits in the queue.
		bool showFirst = false;
	};
	struct Process {
		Command command;
		int origin = OwnCommand;
		CliModel *model = nullptr;
		QHash<QString, QString> arguments;
	};

	// The process-wide runner; CoreModel must exist before the first call.
	static std::shared_ptr<CliModel> instance();
	// Reads one command (a name with its arguments, or an address), queues it and runs the queue.
	void runCommand(const QString &command);
	// Runs what waits: after the restart of a configuration, or when a second start sends nothing.
	void runProcess();
	// Drops every command still waiting, without running it: the user refused the configuration they wait behind.
	void resetProcesses();
	// The user confirmed the configuration the queue waits behind and it is being applied: what waits runs at the
	// runProcess that follows its restart.
	void confirmConfiguration();
	int pendingCount() const {
		return int(mQueue.size());
	}
	// How long a handler waits for the core to be on before it is dropped; tests shorten it.
	void setCoreWaitMs(int ms) {
		mCoreWaitMs = ms;
	}
	static constexpr int DefaultCoreWaitMs = 30000;

	// The names of the table's commands, for what reads a text without running it.
	static const QStringList CommandNames;
	static const QString AppName;
	// The schemes of an address to call (every one is called as "sip"), and that of a configuration address.
	static const QStringList CallSchemes;
	static const QString ConfigScheme;

	static const QMap<QString, Command> Commands;
	static const QRegularExpression ArgumentExpression;
	static const QRegularExpression FunctionNameExpression;

	// The command name that starts the text, lower-cased, when the table has it; empty otherwise, with a warning
	// unless quiet.
	static QString parseFunctionName(const QString &command, bool quiet = false);
	// name=value or name value pairs, a quoted value may hold blanks; a repeated name keeps its last value.
	static QHash<QString, QString> parseArguments(const QString &text);
	// What a command text or an address asks for.
	static Reading readCommand(const QString &command);
	// The command texts of the program's positional arguments: a command's name and the words after it are one
	// command (a value with blanks quoted again, as the shell took the quotes away); anything else, each word
	// an address of its own.
	static QStringList commandTexts(const QStringList &arguments);
	// The word of a text that reads as a command the table lacks ("bogus-command", "dance now"): such a text is
	// refused, never called. Empty for a command of the table and for an address (a scheme, a domain, a number).
	static QString unknownCommand(const QString &command);
	// What the program takes, for the refusals.
	static const QString Usage;
	// A command as the log shows it: on one line, shortened, and without the query of any address or the
	// password of a user:password@ part, where tokens and secrets travel.
	static QString forLog(const QString &command);

	void cliShow(const QHash<QString, QString> &args);
	void cliFetchConfig(const QHash<QString, QString> &args);
	void cliCall(const QHash<QString, QString> &args);
	void cliBye(const QHash<QString, QString> &args);
	void cliAccept(const QHash<QString, QString> &args);
	void cliDecline(const QHash<QString, QString> &args);

signals:
	void showMainWindow();

private:
	explicit CliModel(QObject *parent = nullptr);
	void addProcess(Process process);
	// Runs the entries in order until the queue is empty or a configuration waits for the user.
	void runQueue();
	// True when the core is not on yet: the handler then runs again with these arguments once it is, or is
	// dropped after the wait's bound.
	bool waitForCore(Function handler, const QString &name, const QHash<QString, QString> &args);

	static Reading readAddress(const QString &command);
	static Reading readConfigurationAddress(const QString &command, const QString &scheme);
	// The requests of an address's parameters named after a command; false when one does not decode.
	static bool readParameterCommands(const QString &query, QList<Request> *requests);

	enum class Configuration {
		None,      // nothing stops the queue
		Asking,    // a configuration waits for the core or for the user's answer
		Restarting // confirmed: what waits runs after the restart
	};
	QList<Process> mQueue;
	Configuration mConfiguration = Configuration::None;
	bool mRunning = false;
	int mCoreWaitMs = DefaultCoreWaitMs;

	DECLARE_ABSTRACT_OBJECT
};
