#include "DefaultTranslatorCore.hpp"

#include <QDebug>
#include <QDirIterator>
#include <QFileInfo>

// The program's data trees (pictures, emoji, fonts) hold no views. Looking at an entry of the resources reads the
// first bytes of its data, so walking their thousands of small files would keep ~9 MB of the image in memory.
static bool holdsNoViews(const QString &folder) {
	static const QStringList dataTrees{QStringLiteral(":/data"), QStringLiteral(":/font"), QStringLiteral(":/emoji"),
	                                   QStringLiteral(":/other"), QStringLiteral(":/linux")};
	return dataTrees.contains(folder);
}

static void collectViewContexts(const QString &folder, QSet<QString> &contexts) {
	// Variants for other platforms or versions are never loaded here, and Qt's own views are not ours.
	static const QStringList skippedFolders{QStringLiteral("+linux"), QStringLiteral("+mac"),
	                                        QStringLiteral("+windows"), QStringLiteral("+custom"),
	                                        QStringLiteral("+5.9")};
	QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
	while (it.hasNext()) {
		const QFileInfo info(it.next());
		if (info.isDir()) {
			if (!holdsNoViews(info.filePath())) collectViewContexts(info.filePath(), contexts);
			continue;
		}
		if (info.suffix() != QLatin1String("qml")) continue;
		const QString path = info.path();
		if (path.startsWith(QLatin1String(":/QtQuick"))) continue;
		if (std::any_of(skippedFolders.cbegin(), skippedFolders.cend(),
		                [&path](const QString &skipped) { return path.contains(skipped); }))
			continue;
		contexts.insert(info.baseName());
	}
}

const QSet<QString> &DefaultTranslatorCore::getContexts() {
	static const QSet<QString> contexts = [] {
		QSet<QString> found;
		collectViewContexts(QStringLiteral(":"), found);
		return found;
	}();
	return contexts;
}

DefaultTranslatorCore::DefaultTranslatorCore(QObject *parent) : QTranslator(parent) {
}

QString DefaultTranslatorCore::translate(const char *context,
                                         const char *sourceText,
                                         const char *disambiguation,
                                         int n) const {
	if (!context) return QString();
	QString translation = QTranslator::translate(context, sourceText, disambiguation, n);
	if (translation.isEmpty() && getContexts().contains(QString::fromUtf8(context)))
		qDebug() << QStringLiteral("Unable to find a translation. (context=%1, label=%2, disambiguation=%3)")
		                .arg(QString::fromUtf8(context), QString::fromUtf8(sourceText),
		                     QString::fromUtf8(disambiguation));
	return translation;
}
