#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include <QDateTime>
#include <QHash>
#include <QVariantMap>
#include <QImage>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QUrl>
#include <QVariant>

#include "text/DisplayName.hpp"
#include "thread/DeleteLater.hpp"

#include <QColor>
#include <QFont>
#include <functional>

#include "AbstractObject.hpp"
#include "KestrovaEnums.hpp"

class CallGui;
class ChatGui;
class ChatMessageGui;
class ConferenceInfoGui;
class RecorderGui;
class DownloadablePayloadTypeCore;
class VariantObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

// Static helpers shared by the whole program.
class Utils : public QObject, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/call/CallGui.hpp")
	Q_MOC_INCLUDE(<QQuickItem>)
	Q_MOC_INCLUDE(<QQuickWindow>)
	Q_MOC_INCLUDE("core/chat/ChatGui.hpp")
	Q_MOC_INCLUDE("core/chat/message/ChatMessageGui.hpp")
	Q_MOC_INCLUDE("core/conference/ConferenceInfoGui.hpp")
	Q_MOC_INCLUDE("core/recorder/RecorderGui.hpp")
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
	// A name from outside, as the views show it (tool/text/DisplayName.hpp): one line, no controls, bounded.
	static QString fromSdkName(const std::string &text) {
		return DisplayName::fromUtf8(text);
	}

	static QString getApplicationProduct();
	static QString getOsProduct();

	// Starts the program detached, with exactly these arguments: no shell, no window.
	static void runHiddenCommand(const QString &program, const QStringList &arguments);

	// The frame (UtilsBridge.cpp): "[Utils]: %1", for the static methods' log lines and thread checks.
	static QString logTemplate();
	// Runs work on the SDK thread and waits for it, blocked: no event is handled meanwhile, so nothing re-enters
	// the caller, and no CPU is spent. At once when already there. False, with a warning, when the work was
	// refused or did not end within timeoutMs; false without waiting while an earlier work that timed out has not
	// run yet. Work not waited for runs later: it must own what it uses.
	static bool runOnSdkThreadAndWait(const std::function<void()> &work, int timeoutMs = 3000);

	// Windows, popups, desktop and style (UtilsWindows.cpp). UI thread, except showInformationPopup.
	Q_INVOKABLE static QQuickWindow *getMainWindow();
	Q_INVOKABLE static void openCallsWindow(CallGui *call);
	Q_INVOKABLE static QQuickWindow *getLastActiveWindow();
	Q_INVOKABLE static void setLastActiveWindow(QQuickWindow *data);
	// A toast in the given window (the main window when none); callable from any thread.
	Q_INVOKABLE static void showInformationPopup(const QString &title,
	                                             const QString &description,
	                                             bool isSuccess = true,
	                                             QQuickWindow *window = nullptr);
	Q_INVOKABLE static QQuickWindow *getOrCreateCallsWindow(CallGui *callGui = nullptr);
	// Shows that call in the window through a handle of the window's own: a handle the caller got from a list or
	// a notification goes with them (or with the script engine's collector), and the window's typed `call`
	// property would then show no call and end none.
	Q_INVOKABLE static void setWindowCall(QObject *window, CallGui *call);
	Q_INVOKABLE static void closeCallsWindow();
	// Shows, raises and activates the window, and records it as the last active one.
	Q_INVOKABLE static void smartShowWindow(QQuickWindow *window);
	// Puts the window's frame, the title bar a window manager adds included, at (x, y) of the desktop: the
	// window's own x and y place its client area, and the title bar would sit above it.
	Q_INVOKABLE static void placeWindowFrame(QQuickWindow *window, int x, int y);
	Q_INVOKABLE static bool copyToClipboard(const QString &text);
	Q_INVOKABLE static void shareByEmail(const QString &subject,
	                                     const QString &body = QString(),
	                                     const QString &attachment = QString(),
	                                     const QString &receiver = QString());
	// The mail link of shareByEmail, every value percent-encoded.
	static QUrl createMailLink(const QString &subject, const QString &body, const QString &receiver);
	Q_INVOKABLE static QString getClipboardText();
	Q_INVOKABLE static void useFetchConfig(const QString &configUrl);
	Q_INVOKABLE static QColor getPresenceColor(KestrovaEnums::Presence presence);
	Q_INVOKABLE static QUrl getPresenceIcon(KestrovaEnums::Presence presence);
	Q_INVOKABLE static QString getPresenceStatus(KestrovaEnums::Presence presence);
	Q_INVOKABLE static void setGlobalCursor(Qt::CursorShape cursor);
	Q_INVOKABLE static void restoreGlobalCursor();
	// The advance of a one-line text in a font, as a text measure of the views gives it, without making one.
	Q_INVOKABLE static qreal textAdvance(const QString &text, const QFont &font);
	// An empty text stops following the position of the view it is in (a text drawn again at each step of a scroll).
	Q_INVOKABLE static void settleEmptyText(QQuickItem *text);
	static QUrl getIconPath(const QString &name);
	static QColor getDefaultStyleColor(const QString &colorName);
	// The engine's own instance of a style singleton ("defaultStyle" or "appIcons"); null without one.
	static QObject *styleSingleton(QQmlEngine *engine, const char *name);
	static QUrl getRegistrationStateIcon(KestrovaEnums::RegistrationState state);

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
	// Lower-cased by the rules of the locale of that name ("tr_TR" lowers a dotted capital I its own way).
	Q_INVOKABLE static QString toLocaleLowerCase(const QString &text, const QString &localeName);
	// The text without the accents of its Latin and Greek letters ("Émile Zoë" as "Emile Zoe"), as the contacts
	// sort. The marks of other scripts stay: a Cyrillic "й" is a letter of its own, not an "и".
	static QString withoutAccents(const QString &text);
	// The letter a name is listed under: its first character whole (an emoji beyond U+FFFF is two units), lowered
	// by that locale, without its accent.
	Q_INVOKABLE static QString letterOf(const QString &name, const QString &localeName);
	Q_INVOKABLE static QString getGivenNameFromFullName(const QString &fullName);
	Q_INVOKABLE static QString getFamilyNameFromFullName(const QString &fullName);
	// A user name or number, with at most a "sip:"-style prefix. Here for what reads outside input without the
	// rest of Utils (the command reader and its fuzzer).
	Q_INVOKABLE static bool isUsername(const QString &txt) {
		static const QRegularExpression username(
		    QRegularExpression::anchoredPattern(QStringLiteral("(<?sips?:)?[a-zA-Z0-9+_.\\-]+>?")));
		return username.match(txt).hasMatch();
	}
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
	// The first of the user's picture folders as a URL; empty when the system names none.
	Q_INVOKABLE static QUrl getPicturesFolderUrl();
	Q_INVOKABLE static QString createVCardFile(const QString &username, const QString &vcardAsString);
	// A path where nothing exists yet: path itself or "name (n).suffix", n up to 99; empty (and soFar false)
	// when none is free or the path climbs with "..".
	static QString getSafeFilePath(const QString &path, bool *soFar = nullptr);
	// The same inside folder for a file name from outside, reduced to its last segment.
	static QString getSafeFilePath(const QString &folder, const QString &fileName, bool *soFar = nullptr);
	static QString generateSavedFilename(const QString &from, const QString &to);
	// "image://thumbnail/" and the path, encoded so that "#", "?" and "%" stay part of the path (the thumbnail
	// provider decodes it); empty for an empty path.
	static QUrl getThumbnailUrl(const QString &path);
	Q_INVOKABLE static QString getFileChecksum(const QString &filePath);
	Q_INVOKABLE static QString getFilename(const QUrl &url);
	Q_INVOKABLE static bool fileExists(const QString &path);
	Q_INVOKABLE static bool isImage(const QString &path);
	Q_INVOKABLE static bool isAnimatedImage(const QString &path);
	Q_INVOKABLE static bool isVideo(const QString &path);
	Q_INVOKABLE static bool isPdf(const QString &path);
	Q_INVOKABLE static bool isText(const QString &path);
	Q_INVOKABLE static bool canHaveThumbnail(const QString &path);
	// Pictures, videos, sound, PDF and plain text: what a press may hand to the desktop's default application.
	// Anything else from outside (scripts, programs, desktop entries, web pages) is only shown in its folder.
	Q_INVOKABLE static bool opensInDefaultApplication(const QString &path);
	// The file's address for a view's source ("file:/" and a path would name a host).
	Q_INVOKABLE static QUrl toFileUrl(const QString &path);
	Q_INVOKABLE static QImage getImage(const QString &pUri);
	Q_INVOKABLE static bool isValidURL(const QString &url);

	// Downloadable codecs (UtilsCodecs.cpp). SDK thread.
	static QList<QSharedPointer<DownloadablePayloadTypeCore>> getDownloadableVideoPayloadTypes();
	static void checkDownloadedCodecsUpdates();

	// Lookups for the views (UtilsLookups.cpp): each answers at once with a value that holds a default and
	// takes the SDK thread's answer when it arrives. The caller (the QML engine) owns the returned object.
	Q_MOC_INCLUDE("tool/VariantObject.hpp")
	Q_INVOKABLE static VariantObject *getDisplayName(const QString &address);
	Q_INVOKABLE static VariantObject *findAvatarByAddress(const QString &address);
	Q_INVOKABLE static VariantObject *findFriendByAddress(const QString &address);
	Q_INVOKABLE static VariantObject *findLocalAccountByAddress(const QString &address);
	Q_INVOKABLE static VariantObject *getFriendAddressSecurityLevel(const QString &address);
	Q_INVOKABLE static VariantObject *getFriendSecurityLevel(const QString &address);
	Q_INVOKABLE static VariantObject *isMe(const QString &address);
	Q_INVOKABLE static VariantObject *isLocal(const QString &address);
	Q_INVOKABLE static VariantObject *interpretUrl(const QString &uri);
	Q_INVOKABLE static VariantObject *haveAccount();
	// Shows the contact of the address in the main window, or the new-contact form for it.
	Q_INVOKABLE static void openContactAtAddress(const QString &address);

	// Calls from the views (UtilsCalls.cpp). UI thread; the work runs on the SDK thread and a failure comes
	// back as a popup on the main window. Encryption None means the configured default.
	Q_INVOKABLE static void createCall(const QString &sipAddress,
	                                   const QVariantMap &options = QVariantMap(),
	                                   KestrovaEnums::MediaEncryption mediaEncryption = KestrovaEnums::MediaEncryption(0),
	                                   const QString &prepareTransfertAddress = QString(),
	                                   const QHash<QString, QString> &headers = QHash<QString, QString>());
	Q_INVOKABLE static void createGroupCall(const QString &subject, const QStringList &participantAddresses);
	// Shows the calls window on the meeting (its waiting room is the view's to open).
	Q_INVOKABLE static void setupConference(ConferenceInfoGui *confGui);
	// Plays the first character's key-pad tone; returns once it started, or after a bounded wait.
	Q_INVOKABLE static void playDtmf(const QString &dtmf);
	static constexpr int PlayDtmfWaitMs = 500;

	// Conversations and sending from the views (UtilsChat.cpp). UI thread; the work runs on the SDK thread. The
	// lookups' value becomes a ChatGui (or a ChatMessageGui), and stays empty when there is none.
	Q_INVOKABLE static VariantObject *getChatForAddress(const QString &address);
	Q_INVOKABLE static VariantObject *getCurrentCallChat(CallGui *call);
	Q_INVOKABLE static VariantObject *createGroupChat(const QString &subject, const QStringList &participantAddresses);
	// Shows the conversation in the main window, once its account is the default one.
	Q_INVOKABLE static void openChat(ChatGui *chat);
	Q_INVOKABLE static void forwardMessageTo(ChatMessageGui *message, ChatGui *chatGui);
	Q_INVOKABLE static void sendReplyMessage(ChatMessageGui *message, ChatGui *chatGui, const QString &text, const QVariantList &files);
	Q_INVOKABLE static void sendVoiceRecordingMessage(RecorderGui *recorderGui, ChatGui *chatGui);
	Q_INVOKABLE static VariantObject *createVoiceRecordingMessage(RecorderGui *recorderGui, ChatGui *chatGui);

	// Chat text as rich text (UtilsRichText.cpp; the work is in tool/text). The view's request answers at once;
	// the value becomes the encoded text, computed on the SDK thread.
	Q_INVOKABLE static VariantObject *encodeTextToQmlRichFormat(const QString &text);
	Q_INVOKABLE static VariantObject *encodeTextToQmlRichFormat(const QString &text, const QString &textPartToBold);
	Q_INVOKABLE static VariantObject *
	encodeTextToQmlRichFormat(const QString &text, const QString &textPartToBold, const QVariantMap &options);
	// With a conversation, mentions of its participants become anchors.
	Q_INVOKABLE static VariantObject *encodeTextToQmlRichFormat(const QString &text,
	                                                            const QString &textPartToBold,
	                                                            const QVariantMap &options,
	                                                            ChatGui *chat);
	// Any thread. The body escaped, its emoji runs in the emoji font.
	Q_INVOKABLE static QString encodeEmojiToQmlRichFormat(const QString &body);
	Q_INVOKABLE static bool isOnlyEmojis(const QString &text);
	// What a link of a chat text does once clicked: "call" for a sip: or sips: address (any case), "mention" for a
	// mention, "open" for the other schemes the encoder makes links of, "" for anything else.
	Q_INVOKABLE static QString linkAction(const QString &link);
	static bool codepointIsEmoji(uint codepoint);
	// The part (plain text, not an expression) in bold in a plain text; the result is rich text.
	Q_INVOKABLE static QString boldTextPart(const QString &text, const QString &regex);
	// The emoji font's family, as the calling thread's side of the settings holds it.
	static QString getEmojiFontFamily();

	DECLARE_ABSTRACT_OBJECT
};
