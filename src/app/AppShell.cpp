// The application's place on the desktop: commands handed between instances, the tray icon and its menu,
// and start at log-in.
#include <QAction>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QQuickWindow>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <cstdio>

#include "App.hpp"
#include "core/account/AccountList.hpp"
#include "core/event-count/EventCountNotifier.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/cli/CliModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/ui/WindowGeometry.hpp"

// A restart inside the process forwards nothing new: it only lets the runner go on with its queue.
static bool gFirstForward = true;

static QString forLog(const QStringList &commands) {
	QStringList shown;
	for (const QString &command : commands)
		shown << CliModel::forLog(command);
	return shown.join(QStringLiteral(", "));
}

// What the user of a second start reads when it could not hand its commands over.
static void tellUser(const char *id, const QString &argument = QString()) {
	QString text = QCoreApplication::translate("App", id);
	if (!argument.isNull()) text = text.arg(argument);
	std::fputs(qPrintable(text + u'\n'), stderr);
	std::fflush(stderr);
}

bool App::forwardCommand() {
	QStringList commands = CliModel::commandTexts(mParser->positionalArguments());
	if (mParser->isSet(QStringLiteral("fetch-config")))
		commands << QStringLiteral("fetch-config=") + mParser->value(QStringLiteral("fetch-config"));
	if (!gFirstForward) {
		qDebug().noquote() << log().arg(QStringLiteral("Run waiting process"));
		emit receivedMessage(0, QByteArray());
		return true;
	}
	gFirstForward = false;
	// A mistyped command is told to the one who typed it, and nothing is sent or run.
	for (const QString &command : commands)
		if (const QString unknown = CliModel::unknownCommand(command); !unknown.isEmpty()) {
			qWarning().noquote() << log().arg(QStringLiteral("Unknown command `%1`").arg(CliModel::forLog(unknown)));
			const QString text = QCoreApplication::translate("App", "command_line_unknown_command")
			                         .arg(CliModel::forLog(unknown), CliModel::Usage);
			std::fputs(qPrintable(text + u'\n'), stderr);
			std::fflush(stderr);
			return false;
		}
	if (isPrimary()) {
		if (!commands.isEmpty()) {
			qDebug().noquote() << log().arg(QStringLiteral("Executing %1").arg(forLog(commands)));
			for (const QString &command : commands)
				emit receivedMessage(0, command.toUtf8());
		}
		return true;
	}

	if (commands.isEmpty()) {
		qDebug().noquote() << log().arg(QStringLiteral("No arguments. Sending show command"));
		commands << QStringLiteral("show");
	} else {
		qDebug().noquote() << log().arg(QStringLiteral("Sending %1").arg(forLog(commands)));
	}
	// All or nothing: a command the primary would refuse stops the others before any is sent.
	for (const QString &command : commands)
		if (command.toUtf8().size() > MaxMessageSize) {
			qWarning().noquote() << log().arg(QStringLiteral("Not sent, too long: `%1`").arg(CliModel::forLog(command)));
			tellUser("instance_command_too_long", QString::number(MaxMessageSize / 1024));
			return false;
		}
	for (const QString &command : commands) {
		if (sendMessage(command.toUtf8(), -1, SingleApplication::NonBlocking)) continue;
		if (takeOver()) {
			// The running instance ended meanwhile: this one takes its place and runs the commands itself.
			qWarning().noquote() << log().arg(QStringLiteral("No running instance took the commands: starting as the "
			                                                 "primary instance"));
			gFirstForward = true;
			return false;
		}
		qWarning().noquote() << log().arg(
		    QStringLiteral("The running instance did not take `%1`").arg(CliModel::forLog(command)));
		tellUser("instance_not_answering");
		return false;
	}
	return true;
}

void App::connectCommands(QSharedPointer<App> me) {
	mCliModelConnection = SafeConnection<App, CliModel>::create(me, CliModel::instance());
	// An empty message asks the model to run what the command line left waiting.
	mCliModelConnection->relayToModel(
	    &SingleApplication::receivedMessage,
	    [](App *app, quint32, const QByteArray &message) {
		    const QString command = QString::fromUtf8(message);
		    if (command.isEmpty())
			    qInfo().noquote() << app->log().arg(QStringLiteral("Check with CliModel for commands"));
		    else
			    qInfo().noquote() << app->log().arg(
			        QStringLiteral("Received command from other application: `%1`.").arg(CliModel::forLog(command)));
		    return command;
	    },
	    [](CliModel *cli, const QString &command) {
		    if (command.isEmpty()) cli->runProcess();
		    else cli->runCommand(command);
	    });
	// A show that comes while the window is being made (at start, in a restart) shows it once it exists.
	mCliModelConnection->relayToCore(&CliModel::showMainWindow, [](App *app) {
		if (app->getMainWindow()) Utils::smartShowWindow(app->getMainWindow());
		else
			connect(
			    app, &App::mainWindowChanged, app, [app]() { Utils::smartShowWindow(app->getMainWindow()); },
			    Qt::SingleShotConnection);
	});
}

void App::recountUnread() {
	// Counted on the SDK thread, where the core keeps the counters; shown on this one.
	qDebug().noquote() << log().arg(QStringLiteral("unreadNotificationsChanged of AccountList"));
	if (!mCoreModelConnection) return;
	auto *notifier = mEventCountNotifier; // App's own, alive while the bridge holds App
	mCoreModelConnection->postToModelAndBack(
	    [notifier](CoreModel *) { return notifier->getCurrentEventCount(); },
	    [](App *app, int count) { app->mEventCountNotifier->notifyEventCount(count); });
}

QAction *App::createMarkAllReadAction(QObject *parent) {
	auto action = new QAction(QCoreApplication::translate("App", "mark_all_read_action"), parent);
	connect(action, &QAction::triggered, this, [this]() {
		qDebug().noquote() << log().arg(QStringLiteral("Mark all as read"));
		if (mAccountList) {
			mAccountList->resetAllMissedCalls();
			mAccountList->resetAllUnreadMessages();
		}
		if (mCoreModelConnection)
			mCoreModelConnection->postToModel([]() {
				auto model = CoreModel::instance();
				if (!model) return;
				// The badge counts the core's missed calls, which the accounts' own resets leave as they are.
				if (auto core = model->getCore()) core->resetMissedCallsCount();
				emit model->unreadNotificationsChanged();
			});
	});
	return action;
}

void App::setSysTrayIcon() {
	qDebug().noquote() << log().arg(QStringLiteral("setSysTrayIcon"));
	QQuickWindow *window = getMainWindow();
	const bool isNew = !mSystemTrayIcon;
	QSystemTrayIcon *icon = isNew ? new QSystemTrayIcon() : mSystemTrayIcon;
	auto settings = getSettings();

	QAction *showHide = nullptr;
	if (settings && !settings->getExitOnClose()) {
		auto textFor = [](bool visible) {
			return QCoreApplication::translate("App", visible ? "hide_action" : "show_action");
		};
		showHide = new QAction(textFor(window && window->isVisible()), window);
		if (window)
			connect(window, &QWindow::visibleChanged, showHide,
			        [showHide, textFor](bool visible) { showHide->setText(textFor(visible)); });
		connect(showHide, &QAction::triggered, this, [this]() {
			QQuickWindow *main = getMainWindow();
			if (!main) return;
			if (main->isVisible()) main->close();
			else WindowGeometry::show(main);
		});
	}
	auto quit = new QAction(QCoreApplication::translate("App", "quit_action"), window);
	connect(quit, &QAction::triggered, this, &QCoreApplication::quit);
	QAction *markAllRead = createMarkAllReadAction(window);

	QMenu *menu = icon->contextMenu() ? icon->contextMenu() : new QMenu();
	menu->clear();
	menu->setTitle(QStringLiteral("Kestrova-varno"));
	if (showHide) {
		menu->addAction(showHide);
		menu->addSeparator();
	}
	menu->addAction(markAllRead);
	if (settings && settings->isCheckForUpdateAvailable()) {
		auto update = new QAction(QCoreApplication::translate("App", "check_for_update"), window);
		connect(update, &QAction::triggered, this, [this]() { checkForUpdate(true); });
		menu->addAction(update);
	}
	menu->addAction(quit);

	if (isNew) {
		icon->setContextMenu(menu);
		connect(icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
			if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) return;
			if (QQuickWindow *main = getMainWindow()) WindowGeometry::show(main);
		});
	}
	icon->setIcon(QIcon(QStringLiteral(":/data/image/logo.svg")));
	icon->setToolTip(QStringLiteral("Kestrova-varno"));
	icon->show();
	mSystemTrayIcon = icon;
	// A tray set up (again) shows the count it would otherwise lose until the next one.
	if (mEventCountNotifier) mEventCountNotifier->notifyEventCount(mEventCountNotifier->getShownCount());
	if (!systemTrayAvailable()) qInfo().noquote() << log().arg(QStringLiteral("System tray is not available"));
}

#ifndef Q_OS_WIN
// The desktop's autostart entry for this program ($XDG_CONFIG_HOME/autostart).
static QString autoStartEntryPath() {
	return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
	       QStringLiteral("/autostart/kestrova-varno.desktop");
}

// The executable as one quoted argument of a desktop entry's Exec key: the quoting rule escapes ", `, $ and \,
// the string rule then doubles every backslash, and % is a field code unless doubled.
QString App::desktopExecArgument(const QString &path) {
	QString quoted;
	for (const QChar c : path) {
		if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')) quoted += QStringLiteral("\\\\") + c;
		else if (c == QLatin1Char('\\')) quoted += QStringLiteral("\\\\\\\\");
		else if (c == QLatin1Char('%')) quoted += QStringLiteral("%%");
		else quoted += c;
	}
	return QLatin1Char('"') + quoted + QLatin1Char('"');
}
#endif

bool App::isAutoStartRegistered() {
#ifdef Q_OS_WIN
	QSettings registry(AutoStartRegistryPath, QSettings::NativeFormat);
	return registry.value(QStringLiteral("kestrova-varno")).isValid();
#else
	return QFile::exists(autoStartEntryPath());
#endif
}

void App::setAutoStart(bool enabled) {
#ifdef Q_OS_WIN
	QSettings registry(AutoStartRegistryPath, QSettings::NativeFormat);
	// Quoted: a path with spaces must still name this program and not a prefix of it.
	if (enabled)
		registry.setValue(QStringLiteral("kestrova-varno"),
		                  QLatin1Char('"') + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) +
		                      QLatin1Char('"'));
	else registry.remove(QStringLiteral("kestrova-varno"));
#else
	const QString entry = autoStartEntryPath();
	if (!enabled) {
		if (QFile::exists(entry) && !QFile::remove(entry))
			qWarning().noquote() << log().arg(QStringLiteral("Cannot remove the autostart entry %1").arg(entry));
	} else {
		const QString program = QCoreApplication::applicationFilePath();
		if (program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r'))) {
			qWarning().noquote() << log().arg(QStringLiteral("The program's path cannot go into an autostart entry"));
		} else {
			QDir().mkpath(QFileInfo(entry).path());
			QSaveFile file(entry);
			if (file.open(QIODevice::WriteOnly)) {
				const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Kestrova-varno\n"
				                                    "Exec=%1\nTerminal=false\nX-GNOME-Autostart-enabled=true\n")
				                         .arg(desktopExecArgument(program));
				file.write(text.toUtf8());
				if (!file.commit())
					qWarning().noquote() << log().arg(QStringLiteral("Cannot write the autostart entry %1").arg(entry));
			}
		}
	}
#endif
	mAutoStart = enabled;
}
