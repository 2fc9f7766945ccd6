#include "DefaultTranslatorCore.hpp"

#include <QDebug>
#include <QDirIterator>
#include <QFileInfo>

// The compiled-in views, found once: both translators of the program share the list.
static QSet<QString> viewContexts() {
	// Variants for other platforms or versions are never loaded here, and Qt's own views are not ours.
	static const QStringList skippedFolders{QStringLiteral("+linux"), QStringLiteral("+mac"),
	                                        QStringLiteral("+windows"), QStringLiteral("+custom"),
	                                        QStringLiteral("+5.9")};
	QSet<QString> contexts;
	QDirIterator it(QStringLiteral(":"), QDirIterator::Subdirectories);
	while (it.hasNext()) {
		const QFileInfo info(it.next());
		if (info.suffix() != QLatin1String("qml")) continue;
		const QString folder = info.path();
		if (folder.startsWith(QLatin1String(":/QtQuick"))) continue;
		if (std::any_of(skippedFolders.cbegin(), skippedFolders.cend(),
		                [&folder](const QString &skipped) { return folder.contains(skipped); }))
			continue;
		contexts.insert(info.baseName());
	}
	return contexts;
}

DefaultTranslatorCore::DefaultTranslatorCore(QObject *parent) : QTranslator(parent) {
	static const QSet<QString> contexts = viewContexts();
	mContexts = contexts;
}

QString DefaultTranslatorCore::translate(const char *context,
                                         const char *sourceText,
                                         const char *disambiguation,
                                         int n) const {
	if (!context) return QString();
	QString translation = QTranslator::translate(context, sourceText, disambiguation, n);
	if (translation.isEmpty() && mContexts.contains(QString::fromUtf8(context)))
		qDebug() << QStringLiteral("Unable to find a translation. (context=%1, label=%2, disambiguation=%3)")
		                .arg(QString::fromUtf8(context), QString::fromUtf8(sourceText),
		                     QString::fromUtf8(disambiguation));
	return translation;
}
