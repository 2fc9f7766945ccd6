#include "Constants.hpp"

#include <QQmlEngine>

// The hosts are settings of the deployment (see src/CMakeLists.txt); the page paths are fixed.
static QString onHost(const char *host, const char *path) {
	return QStringLiteral("https://") + QLatin1String(host) + QLatin1String(path);
}

Constants::Constants(QObject *parent)
    : QObject(parent),
      mUriRegExp(QStringLiteral(
          "(sip|sips):[[:alnum:]]+[.]*[[[:alnum:]]+[.]*[[:alnum:]]+]*:?[0-9]*?;transport=(tls|tcp|udp|dtls)")) {
}

QString Constants::getPasswordRecoveryUrl() const {
	return onHost(KV_ACCOUNT_SITE_HOST, "/recovery/email");
}

QString Constants::getCguUrl() const {
	return onHost(KV_WEB_SITE_HOST, "/en/terms-of-use/");
}

QString Constants::getPrivatePolicyUrl() const {
	return onHost(KV_WEB_SITE_HOST, "/en/privacy-policy/");
}

QString Constants::getContactUrl() const {
	return onHost(KV_WEB_SITE_HOST, "/contact");
}

QString Constants::getTranslationUrl() const {
	return onHost(KV_TRANSLATION_HOST, "/projects/kestrova-desktop/");
}

QString Constants::getDefaultFont() const {
	return QStringLiteral("Noto Sans");
}

QString Constants::getDefaultLocale() const {
	return QStringLiteral("en_EN");
}

int Constants::getMaxMosaicParticipants() const {
	return 6;
}

QStringList Constants::getReactionsList() const {
	return {
	    QString::fromUtf8("\xE2\x9D\xA4\xEF\xB8\x8F"), // red heart, emoji presentation
	    QString::fromUtf8("\xF0\x9F\x91\x8D"),         // thumbs up
	    QString::fromUtf8("\xF0\x9F\x98\x82"),         // face with tears of joy
	    QString::fromUtf8("\xF0\x9F\x98\xAE"),         // face with open mouth
	    QString::fromUtf8("\xF0\x9F\x98\xA2"),         // crying face
	    QString::fromUtf8("\xF0\x9F\x98\xA0"),         // angry face
	};
}

QRegularExpression Constants::getUriRegExp() const {
	return mUriRegExp;
}
