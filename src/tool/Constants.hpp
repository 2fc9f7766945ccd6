/*
 * Gives the views read-only properties for page addresses, font, locale, the mosaic limit, the
 * reactions and a SIP address pattern. Each property is CONSTANT and has no notify signal, so a
 * binding does not watch it for changes. A getter must therefore return the same value for as long
 * as the object lives.
 */
#pragma once

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Fixed values for the views, offered as the singleton ConstantsCpp.
class Constants : public QObject {
	Q_OBJECT
	Q_PROPERTY(QString PasswordRecoveryUrl READ getPasswordRecoveryUrl CONSTANT)
	Q_PROPERTY(QString CguUrl READ getCguUrl CONSTANT)
	Q_PROPERTY(QString PrivatePolicyUrl READ getPrivatePolicyUrl CONSTANT)
	Q_PROPERTY(QString ContactUrl READ getContactUrl CONSTANT)
	Q_PROPERTY(QString TranslationUrl READ getTranslationUrl CONSTANT)
	Q_PROPERTY(QString DefaultFont READ getDefaultFont CONSTANT)
	Q_PROPERTY(QString DefaultLocale READ getDefaultLocale CONSTANT)
	Q_PROPERTY(int maxMosaicParticipants READ getMaxMosaicParticipants CONSTANT)
	Q_PROPERTY(QStringList reactionsList READ getReactionsList CONSTANT)
	Q_PROPERTY(QRegularExpression uriRegExp READ getUriRegExp CONSTANT)
public:
	explicit Constants(QObject *parent = nullptr);

	// Singleton "ConstantsCpp" of module "ConstantsCpp" 1.0: each QML engine makes its own, owned by the engine.

	QString getPasswordRecoveryUrl() const;
	QString getCguUrl() const;
	QString getPrivatePolicyUrl() const;
	QString getContactUrl() const;
	QString getTranslationUrl() const;
	QString getDefaultFont() const;
	QString getDefaultLocale() const;
	int getMaxMosaicParticipants() const;
	QStringList getReactionsList() const;
	QRegularExpression getUriRegExp() const;

private:
	// Built once in the constructor and returned by value, which is cheap because
	// QRegularExpression is implicitly shared.
	QRegularExpression mUriRegExp;
};
