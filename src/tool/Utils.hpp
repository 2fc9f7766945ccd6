#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include <QDateTime>
#include <QImage>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QUrl>
#include <QVariant>

#include "thread/DeleteLater.hpp"

class DownloadablePayloadTypeCore;
namespace KestrovaEnums {
enum class SecurityLevel;
}
class QQuickWindow;
class VariantObject;

// Static helpers shared by the whole program.
class Utils : public QObject {
	Q_OBJECT
public:
	// The views' instance (singleton UtilsCpp), one per engine.
	explicit Utils(QObject *parent = nullptr) : QObject(parent) {
	}
	// Every text crossing the SDK boundary is UTF-8.
	static std::string toSdkString(const QString &text) {
		return text.toStdString();
	}
	static QString fromSdkString(const std::string &text) {
		return QString::fromStdString(text);
	}

	static QString getApplicationProduct();
	static QString getOsProduct();

	// Starts the program detached, with exactly these arguments: no shell, no window.
	static void runHiddenCommand(const QString &program, const QStringList &arguments);
	// A toast in the given window (the main window when none); callable from any thread.
	static void showInformationPopup(const QString &title,
	                                 const QString &description,
	                                 bool isSuccess = true,
	                                 QQuickWindow *window = nullptr);
	// Shows, raises and activates the window, and records it as the last active one. UI thread.
	static void smartShowWindow(QQuickWindow *window);

	// A shared pointer whose deleter defers the deletion to the object's own thread.
	template <class T, class... Args>
	static std::shared_ptr<T> makeQObject_ptr(Args &&...args) {
		T *object = new T(std::forward<Args>(args)...);
		try {
			return std::shared_ptr<T>(object, [](T *o) { ::deleteLater(o); });
		} catch (...) {
			::deleteLater(object);
			throw;
		}
	}

	// Dates, times and durations (UtilsDates.cpp). Stateless; any thread.
	Q_INVOKABLE static QString formatDate(const QDateTime &date,
	                                      bool includeTime = true,
	                                      bool includeDateIfToday = true,
	                                      const QString &format = QString());
	Q_INVOKABLE static QString formatDateElapsedTime(const QDateTime &date);
	static QString formatDateElapsedTime(const QDateTime &date, const QDateTime &now);
	Q_INVOKABLE static QString formatElapsedTime(int seconds, bool dotsSeparator = true);
	Q_INVOKABLE static QString formatTime(const QDateTime &date);
	Q_INVOKABLE static QString formatDuration(int durationMs);
	static QString formatDuration(int durationMs, const QDateTime &now);
	Q_INVOKABLE static QString getEphemeralFormatedTime(int selectedTime);
	Q_INVOKABLE static QString toDateString(const QDateTime &date, const QString &format = QString());
	Q_INVOKABLE static QString toDateString(const QDate &date, const QString &format = QString());
	Q_INVOKABLE static QString toDateDayString(const QDateTime &date);
	Q_INVOKABLE static QString toDateHourString(const QDateTime &date);
	Q_INVOKABLE static QString toDateDayNameString(const QDateTime &date);
	Q_INVOKABLE static QString toDateMonthString(const QDateTime &date);
	Q_INVOKABLE static QString toDateMonthAndYearString(const QDateTime &date);
	Q_INVOKABLE static QString toDateTimeString(const QDateTime &date,
	                                            const QString &format = QStringLiteral("yyyy/MM/dd hh:mm:ss"));
	Q_INVOKABLE static QString toTimeString(const QDateTime &date, const QString &format = QStringLiteral("hh:mm:ss"));
	Q_INVOKABLE static bool isCurrentDay(const QDateTime &date);
	Q_INVOKABLE static bool isCurrentDay(const QDate &date);
	Q_INVOKABLE static bool isCurrentMonth(const QDate &date);
	Q_INVOKABLE static bool isCurrentYear(const QDate &date);
	Q_INVOKABLE static bool datesAreEqual(const QDate &a, const QDate &b);
	Q_INVOKABLE static bool dateisInMonth(const QDate &a, int month, int year);
	Q_INVOKABLE static QDateTime createDateTime(const QDate &date, int hour, int min);
	Q_INVOKABLE static QDateTime getCurrentDateTime();
	Q_INVOKABLE static QDateTime getCurrentDateTimeUtc();
	Q_INVOKABLE static int getYear(const QDate &date);
	Q_INVOKABLE static int secsTo(const QString &start, const QString &end);
	Q_INVOKABLE static int timeOffset(const QTime &start, const QTime &end);
	Q_INVOKABLE static int daysOffset(const QDateTime &start, const QDateTime &end);
	Q_INVOKABLE static QDateTime addSecs(const QDateTime &date, int secs);
	Q_INVOKABLE static QDateTime addYears(const QDateTime &date, int years);
	// The same instant and wall-clock time, in a fixed offset from UTC.
	static QDateTime getOffsetDateTime(const QDateTime &date);

	// Names, numbers and small text helpers (UtilsText.cpp). Stateless; any thread.
	Q_INVOKABLE static QString getInitials(const QString &username);
	Q_INVOKABLE static QString getUsername(const QString &address);
	Q_INVOKABLE static QString getGivenNameFromFullName(const QString &fullName);
	Q_INVOKABLE static QString getFamilyNameFromFullName(const QString &fullName);
	Q_INVOKABLE static bool isUsername(const QString &txt);
	Q_INVOKABLE static bool isInteger(const QString &text);
	Q_INVOKABLE static bool isEmptyMessage(const QString &message);
	Q_INVOKABLE static bool stringMatchFormat(const QString &toMatch, const QRegularExpression &regExp);
	Q_INVOKABLE static QList<QVariant> append(const QList<QVariant> &a, const QList<QVariant> &b);
	Q_INVOKABLE static int getRandomIndex(int size);
	Q_INVOKABLE static QString
	getAddressToDisplay(const QVariantList &addressList, const QString &filter, const QString &defaultAddress);
	// Empty when arraySize distinct codes cannot be made from the alphabet.
	Q_INVOKABLE static QStringList generateSecurityLettersArray(int arraySize, int correctIndex, const QString &correctCode);
	static QVariantMap createDialPlanVariant(const QString &flag, const QString &text);
	static QVariantMap createFriendAddressVariant(const QString &label, const QString &address);
	static QVariantMap createFriendDeviceVariant(const QString &name, const QString &address, KestrovaEnums::SecurityLevel level);

	// Files and media types (UtilsFiles.cpp). Any thread.
	Q_INVOKABLE static QString createAvatar(const QUrl &fileUrl);
	Q_INVOKABLE static QString createVCardFile(const QString &username, const QString &vcardAsString);
	// A path where nothing exists yet: path itself or "name (n).suffix", n up to 99; empty (and soFar false)
	// when none is free or the path climbs with "..".
	static QString getSafeFilePath(const QString &path, bool *soFar = nullptr);
	// The same inside folder for a file name from outside, reduced to its last segment.
	static QString getSafeFilePath(const QString &folder, const QString &fileName, bool *soFar = nullptr);
	static QString generateSavedFilename(const QString &from, const QString &to);
	Q_INVOKABLE static QString getFileChecksum(const QString &filePath);
	Q_INVOKABLE static QString getFilename(const QUrl &url);
	Q_INVOKABLE static bool fileExists(const QString &path);
	Q_INVOKABLE static bool isImage(const QString &path);
	Q_INVOKABLE static bool isAnimatedImage(const QString &path);
	Q_INVOKABLE static bool isVideo(const QString &path);
	Q_INVOKABLE static bool isPdf(const QString &path);
	Q_INVOKABLE static bool isText(const QString &path);
	Q_INVOKABLE static bool canHaveThumbnail(const QString &path);
	Q_INVOKABLE static QImage getImage(const QString &pUri);
	Q_INVOKABLE static bool isValidURL(const QString &url);

	// Downloadable codecs (UtilsCodecs.cpp). SDK thread.
	static QList<QSharedPointer<DownloadablePayloadTypeCore>> getDownloadableVideoPayloadTypes();
	static void checkDownloadedCodecsUpdates();

	// Chat text as rich text (UtilsRichText.cpp; the work is in tool/text). The view's request answers at once;
	// the value becomes the encoded text, computed on the SDK thread.
	Q_INVOKABLE static VariantObject *encodeTextToQmlRichFormat(const QString &text);
	Q_INVOKABLE static VariantObject *encodeTextToQmlRichFormat(const QString &text, const QString &textPartToBold);
	Q_INVOKABLE static VariantObject *
	encodeTextToQmlRichFormat(const QString &text, const QString &textPartToBold, const QVariantMap &options);
	// Any thread.
	Q_INVOKABLE static QString encodeEmojiToQmlRichFormat(const QString &body);
	Q_INVOKABLE static bool isOnlyEmojis(const QString &text);
	static bool codepointIsEmoji(uint codepoint);
	// The part (plain text, not an expression) in bold in a plain text; the result is rich text.
	Q_INVOKABLE static QString boldTextPart(const QString &text, const QString &regex);
	// The emoji font's family, as the calling thread's side of the settings holds it.
	static QString getEmojiFontFamily();
};
