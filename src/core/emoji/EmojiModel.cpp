#include "EmojiModel.hpp"

#include <QFile>
#include <QJsonDocument>
#include <QSet>

const QString EmojiModel::DataFile = QStringLiteral(":/data/emoji/emoji.json");

EmojiModel::EmojiModel(QObject *parent) : EmojiModel(DataFile, parent) {
}

EmojiModel::EmojiModel(const QString &dataFile, QObject *parent) : QObject(parent) {
	// Parsing the shipped file and indexing its keywords costs more than the picker's first frame: once per
	// process. The maps are shared, not copied.
	static const Catalogue shipped = read(DataFile);
	const Catalogue catalogue = dataFile == DataFile ? shipped : read(dataFile);
	mCategories = catalogue.categories;
	mKeywords = catalogue.keywords;
}

EmojiModel::Catalogue EmojiModel::read(const QString &dataFile) {
	Catalogue catalogue;
	QFile file(dataFile);
	if (!file.open(QIODevice::ReadOnly)) return catalogue;
	const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
	for (auto category = root.begin(); category != root.end(); ++category) {
		const QJsonArray entries = category.value().toArray();
		catalogue.categories.insert(category.key(), entries);
		for (const QJsonValue &value : entries) {
			const QJsonObject entry = value.toObject();
			for (const QJsonValue &keyword : entry.value(QLatin1String("keywords")).toArray())
				catalogue.keywords[keyword.toString()].append(entry);
		}
	}
	return catalogue;
}

int EmojiModel::count(const QString &category) const {
	auto found = mCategories.constFind(category);
	return found == mCategories.cend() ? 0 : int(found->size());
}

QString EmojiModel::pathOf(const QJsonObject &entry, int skinColor) const {
	QString code;
	const auto types = entry.value(QLatin1String("types"));
	if (skinColor != -1 && types.isArray()) {
		const QJsonArray variants = types.toArray();
		if (skinColor < 0 || skinColor >= variants.size()) return QString();
		code = variants.at(skinColor).toString();
	} else {
		code = entry.value(QLatin1String("code")).toString();
	}
	if (code.isEmpty()) return QString();
	return mIconsPath + code + mIconsType;
}

QString EmojiModel::path(const QString &category, int index, int skinColor) const {
	auto found = mCategories.constFind(category);
	if (found == mCategories.cend() || index < 0 || index >= found->size()) return QString();
	return pathOf(found->at(index).toObject(), skinColor);
}

QStringList EmojiModel::search(const QString &text, int skinColor) const {
	QStringList result;
	QSet<QString> seen;
	// Keys that begin with the text are adjacent, from the first key not below it. A null key (a keyword that was
	// no text) starts with no empty text for Qt: the empty text takes every key.
	const bool every = text.isEmpty();
	for (auto keyword = mKeywords.lowerBound(text);
	     keyword != mKeywords.cend() && (every || keyword.key().startsWith(text)); ++keyword) {
		for (const QJsonObject &entry : keyword.value()) {
			const QString picture = pathOf(entry, skinColor);
			if (picture.isEmpty() || seen.contains(picture)) continue;
			seen.insert(picture);
			result << picture;
		}
	}
	return result;
}
