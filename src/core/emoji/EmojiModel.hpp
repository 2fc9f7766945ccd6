#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The emoji picker's catalogue, read from the emoji data file: the emoji of each category in order, their
// skin-tone variants, and a keyword index searched by prefix. The shipped file is read once per process and its
// catalogue shared by every picker (it is never written); UI thread.
class EmojiModel : public QObject {
	Q_OBJECT
	Q_PROPERTY(QString iconsPath READ getIconsPath WRITE setIconsPath)
	Q_PROPERTY(QString iconsType READ getIconsType WRITE setIconsType)
public:
	static const QString DataFile;

	explicit EmojiModel(QObject *parent = nullptr);
	// The catalogue of another data file; a missing or invalid one gives an empty catalogue.
	explicit EmojiModel(const QString &dataFile, QObject *parent = nullptr);

	QString getIconsPath() const {
		return mIconsPath;
	}
	void setIconsPath(const QString &path) {
		mIconsPath = path;
	}
	QString getIconsType() const {
		return mIconsType;
	}
	void setIconsType(const QString &type) {
		mIconsType = type;
	}

	// The categories by name, in ascending order.
	QStringList categories() const {
		return mCategories.keys();
	}

public slots:
	int count(const QString &category) const;
	// The picture of the index-th emoji of the category, in a skin tone (0 to 4) when it has them; "" when the
	// category, the index or the skin tone is not one the catalogue holds.
	QString path(const QString &category, int index, int skinColor = -1) const;
	// The pictures of the emoji with a keyword that begins with text (case counts), by keyword, each once.
	QStringList search(const QString &text, int skinColor = -1) const;

private:
	struct Catalogue {
		QMap<QString, QJsonArray> categories;
		QMap<QString, QList<QJsonObject>> keywords;
	};
	static Catalogue read(const QString &dataFile);
	QString pathOf(const QJsonObject &entry, int skinColor) const;

	QString mIconsPath;
	QString mIconsType;
	QMap<QString, QJsonArray> mCategories;
	QMap<QString, QList<QJsonObject>> mKeywords;
};
