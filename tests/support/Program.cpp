/*
 * Starts a program as a child, gathers what it prints until a wanted text shows up, then ends it
 * and reports the outcome. runProgram() does all this in one blocking call and asks
 * newInstanceKey() for a key when the caller gives none. Only the key counter outlives a run.
 */
#include "Program.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace kvtest {

QString newInstanceKey() {
	static int counter = 0;
	// The process id tells apart test programs running side by side, the counter the runs within
	// one: process 4242 gets kvprogram-4242-1, then kvprogram-4242-2.
	return QStringLiteral("kvprogram-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

ProgramRun runProgram(const QString &program,
                      const QStringList &arguments,
                      const QString &until,
                      int settleMs,
                      bool terminate,
                      int timeoutMs,
                      const QString &instanceKey,
                      const std::function<void(QProcessEnvironment &)> &adjust) {
	ProgramRun run;
	QProcess process;
	QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
	environment.insert(QStringLiteral("KV_SINGLE_INSTANCE_KEY"), instanceKey.isEmpty() ? newInstanceKey() : instanceKey);
	// Called after the key is set, so it can replace or remove that too.
	if (adjust) adjust(environment);
	process.setProcessEnvironment(environment);
	process.setProcessChannelMode(QProcess::MergedChannels);
	process.start(program, arguments);
	QElapsedTimer timer;
	timer.start();
	while (timer.elapsed() < timeoutMs && process.state() != QProcess::NotRunning &&
	       (until.isEmpty() || !run.output.contains(until))) {
		// At most 100 ms, so that the time limit is checked even while the program stays silent.
		process.waitForReadyRead(100);
		run.output += QString::fromLocal8Bit(process.readAll());
	}
	run.sawUntil = !until.isEmpty() && run.output.contains(until);
	if (settleMs > 0) QTest::qWait(settleMs);
	if (process.state() != QProcess::NotRunning) {
		if (terminate && !until.isEmpty()) process.terminate();
		else if (!until.isEmpty()) process.kill();
	}
	// The limit counts afresh here: with 90000 ms, a program that ignores everything is killed
	// after about 180 s, plus the settling time.
	process.waitForFinished(timeoutMs);
	if (process.state() != QProcess::NotRunning) {
		process.kill();
		process.waitForFinished();
	}
	run.output += QString::fromLocal8Bit(process.readAll());
	// Death by a signal counts as a crash, so a program ended by the kill() above reads as crashed
	// too.
	run.crashed = process.exitStatus() == QProcess::CrashExit;
	run.exitCode = process.exitCode();
	// A step that never came: what the program said last tells why (a sanitizer's report, a crash, a wait).
	if (!until.isEmpty() && !run.sawUntil)
		qWarning().noquote() << "The program never reached" << until << "; its last output:\n"
		                     << run.output.right(16000);
	return run;
}

} // namespace kvtest
