#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <memory>

#include "tool/AbstractObject.hpp"

// Runs the commands given on the command line or handed over by a second start of the program.
// Lives on the SDK thread.
class CliModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	struct Argument {
		int type = 0; // 0: text
		bool isOptional = false;
	};
	using Function = void (CliModel::*)(const QHash<QString, QString> &);
	struct Command {
		QString functionName;
		QByteArray functionDescription; // translation id of the "CliModel" context
		Function function = nullptr;
		QHash<QString, Argument> argsScheme;
		bool genericArguments = true;
	};

	// The process-wide runner, made on first use on the SDK thread's side.
	static std::shared_ptr<CliModel> instance();
	// Reads one command (a name with its arguments, or an address), queues it and runs the first queued one.
	void runCommand(const QString &command);
	// Runs the first queued command, if any.
	void runProcess();
	// Drops every command still waiting, without running it.
	void resetProcesses();

	// The application's own schemes: an address to call, and a configuration to fetch.
	static const QString AppScheme;
	static const QString ConfigScheme;
	int pendingCount() const {
		return int(mQueue.size());
	}

	static const QMap<QString, Command> Commands;
	static const QRegularExpression ArgumentExpression;
	static const QRegularExpression FunctionNameExpression;

	// The command name that starts the text, lower-cased, when the table has it; empty otherwise.
	static QString parseFunctionName(const QString &command);
	// name=value or name value pairs, a quoted value may hold blanks; a repeated name keeps its last value.
	static QHash<QString, QString> parseArguments(const QString &text);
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

protected:
	struct Process {
		Command command;
		QHash<QString, QString> arguments;
	};
	QList<Process> mQueue;

private:
	// Runs the function once the core is on, else when it next reports a state.
	void whenCoreIsOn(std::function<void()> function);
	bool commandForAddress(const QString &address, Process *process) const;

	DECLARE_ABSTRACT_OBJECT
};
